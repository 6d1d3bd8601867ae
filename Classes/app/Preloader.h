#pragma once
// Preloader: the first scene of the game (global g_pPreloader, null while it
// does not exist).
//
// It shows the animated splash and the health notice while the UI sprite
// sheets load asynchronously one after another, asks the host for the
// version and the consent state, has MyGate fetch the gate list, shows the
// start button, runs the platform login through the host, shows the
// privacy-policy and user-agreement consent dialog until the player accepts
// it, and hands over to Main in the same scene. After the hand-over the
// layer stays in the scene, hidden and empty, and keeps the platform
// credentials and version texts other screens read, and the native boxes.
#include <mutex>
#include <string>
#include <vector>

#include "scene/Layer.h"

namespace engine {
class Label;
class LayerColor;
class Menu;
class MenuItem;
class MenuItemSprite;
class Scene;
class Sprite;
}  // namespace engine
class MyLabelTTF;
class TscAni;

// One bird of the splash.
struct BirdFlyInfo_t {
    engine::Sprite* sprite = nullptr;
    float speed = 100.f;
    float phase = 0.f;
    int direction = -1;  // -1 flying left, 1 flying right
};

class Preloader : public engine::Layer {
public:
    // Preload states.
    enum { PRELOAD_LOADING = 0, PRELOAD_LOADED = 1, PRELOAD_GATE_ASKED = 2 };
    // The extra key handed to Main with the platform login, and the
    // community forum's address (settings).
    static void SetExtKey(const std::string& key);
    static const std::string& GetExtKey();
    static void SetForumUrl(const std::string& url);
    static const std::string& GetForumUrl();

    // A scene holding a new start-up layer at z 10.
    static engine::Scene* scene();
    static Preloader* create();

    Preloader();
    ~Preloader() override;
    bool init() override;
    void update(float dt) override;

    // ---- splash and preload ----------------------------------------------------
    void MyInit();
    void LoadingCallBack(engine::Ref* texture);
    // The first gate answer arrived: the start button shows.
    void OnPreLoadOk();
    void ShowStartGame(bool withLinks);
    void ShowTop(const char* text);
    int GetPreloadState();
    int GetFrameCount() const { return m_iFrames; }

    // ---- the host's answers ------------------------------------------------------
    void ShowVersionInfo(const std::string& version, const std::string& build);
    void SetZhengCeXieYiState(bool consentGiven) { m_bNeedZCXY = !consentGiven; }
    bool IsZhengCeXieYiNeeded() const { return m_bNeedZCXY; }
    const std::string& GetVersionStr() const { return m_sVersion; }
    const std::string& GetBuildStr() const { return m_sBuild; }
    const std::string& GetChannelSign() const { return m_sChannelSign; }
    const std::string& GetUid() const { return m_sUid; }
    const std::string& GetKey() const { return m_sKey; }
    const std::string& GetExt() const { return m_sExt; }
    // The version texts and channel sign as the host would hand them over
    // (a host without the version call, tests).
    void SetVersionTexts(const std::string& version, const std::string& build, const std::string& channelSign);

    // ---- login sequence ----------------------------------------------------------
    void OnFastStart(engine::Ref* sender);
    void taviLoginSuccess(const std::string& uid, const std::string& key, const std::string& ext,
                          const std::string& channelSign);
    void taviLoginError(const std::string& text);
    void taviReLogin();
    void taviExit();
    void SetCanClick(bool enabled);
    bool IsBusy() const { return m_bBusy; }

    // ---- consent dialog and page viewers -----------------------------------------
    bool CheckShowZhengCeXieYi();
    void initZhengCeBg();
    void initZCXYStr();
    void doCloseZCXYBg();
    void OnClickOpenZhengCe(engine::Ref* sender);
    void OnClickOpenXieYi(engine::Ref* sender);
    void OnClickZCLeft(engine::Ref* sender);
    void OnClickZCRight(engine::Ref* sender);
    void OnClickXYLeft(engine::Ref* sender) { OnClickZCLeft(sender); }
    void OnClickXYRight(engine::Ref* sender) { OnClickZCRight(sender); }
    void OnClickAgreeZhengCeXieYi(engine::Ref* sender);
    void OnClickCloseZhengCeXieYi(engine::Ref* sender);
    void OnClickCloseZhengCe(engine::Ref* sender);
    void OnClickCloseXieYi(engine::Ref* sender) { OnClickCloseZhengCe(sender); }
    engine::Layer* GetZCXYLayer() const { return m_pZCXYLayer; }
    int GetPageIndex() const { return m_iPageIdx; }

    // ---- hand-over ----------------------------------------------------------------
    void DoStartGame(const std::string& uid, const std::string& key, const std::string& ext);
    bool getHaveLoginToGame() const { return m_bStarted; }

    // The maintenance notice of the gate.
    void OnProtect(const std::string& ptDate);

    // The host's native box; code -1 offers a retry that logs in again.
    void OpenMsgBox(const char* text, int code, int flag = 0);
    void setLoginConnect(bool connected) { m_bLoginConnect = connected; }
    bool getHaveConnect() const { return m_bLoginConnect; }

    void OpenTavi();
    void OpenLunTan();
    void OnClickLunTan(engine::Ref* /*sender*/) { OpenLunTan(); }
    // Handlers of controls this screen no longer has; they do nothing.
    void OnPressLunTan(engine::Ref* /*sender*/) {}
    void OnPressGongLue(engine::Ref* /*sender*/) {}
    void OnGameCenterStart(engine::Ref* /*sender*/) {}
    void GetGameCenterAcc() {}
    void OpenUrl(const char* url);
    void OpenTaviCenter();

    engine::MenuItemSprite* GetStartButton() const { return m_pStartBtn; }
    engine::Menu* GetStartMenu() const { return m_pStartMenu; }

private:
    void DoBirdFly(BirdFlyInfo_t& bird, int index, float dt);
    void StepTrain(float dt);
    void StepClouds(float dt);
    // The page viewer: title, OK, the two arrows, the first page.
    void OpenPages(const char* title, const std::vector<std::string>* pages);
    void ShowPage();
    void AddTitle(const char* text, float size);

    // Splash.
    engine::Node* m_pLoadingLabel = nullptr;
    TscAni* m_pShan = nullptr;
    TscAni* m_pCaoCong = nullptr;
    TscAni* m_pDiBa = nullptr;
    TscAni* m_pQianJing = nullptr;
    engine::Node* m_pHolder30 = nullptr;
    engine::Node* m_pHolder40 = nullptr;
    engine::Node* m_pHolder50 = nullptr;
    engine::Sprite* m_pTrain = nullptr;
    std::vector<engine::Sprite*> m_vClouds;
    BirdFlyInfo_t m_birds[2];
    float m_fArrive = 0.f;
    float m_fTrainSpeed = 100.f;
    float m_fTrainTargetX = 0.f;
    float m_fTrainAcc = 0.f;

    std::mutex m_mutex;
    int m_iPreloadState = PRELOAD_LOADING;  // behind m_mutex

    bool m_bNeedZCXY = false;
    std::string m_sUid;
    std::string m_sKey;
    std::string m_sChannelSign;
    std::string m_sExt;
    engine::MenuItemSprite* m_pStartBtn = nullptr;
    bool m_bLoginConnect = false;
    bool m_bStarted = false;
    bool m_bBusy = false;
    float m_fElapsed = 0.f;
    int m_iFrames = 0;
    std::string m_sVersion;
    std::string m_sBuild;

    engine::Menu* m_pStartMenu = nullptr;
    engine::Layer* m_pZCXYLayer = nullptr;
    engine::MenuItemSprite* m_pLeftArrow = nullptr;
    engine::MenuItemSprite* m_pRightArrow = nullptr;
    MyLabelTTF* m_pPageLabel = nullptr;
    int m_iPageIdx = 0;
    const std::vector<std::string>* m_pPages = nullptr;

    std::string m_sGreeting;
    std::vector<std::string> m_vZhengCe;
    std::vector<std::string> m_vXieYi;
};

extern Preloader* g_pPreloader;
// Shared by both birds of the splash.
extern float m_fAgnleBird;
extern float m_fAngle;
extern float m_fSpeedBird;
extern float m_fDis;
extern bool m_bisShowTrain;
// The preload list: sheets (".png" and ".plist"), pixel-format markers and
// the end marker; the index of the entry being loaded.
extern const char* const g_szImage[14];
extern int g_iLoadIdx;
