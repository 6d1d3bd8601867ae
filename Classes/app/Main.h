#pragma once
// Main: the root game layer (global g_pMain, null until it is made). It owns
// the login and the game connection and pumps both every frame, owns the
// resource downloader, the message boxes, the HUD texts and the barrage
// layer, builds and shows the game screens or the home-province choice,
// shows an information screen with status texts while no game screen can be
// shown, and logs in again after a lost game connection. It also keeps the
// platform account, the registry of mask layers every touch handler
// consults, the caches of ordinary goods and the ladder round preference.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/Layer.h"

class CreatePanel;
class GameSceneLayer;
class HeadUpDisplay;
class MainPanel;
class MyMaskLayer;
class MyMsgBox;
class MyLabelTTF;
struct StaticGoodsBean;
class CLQQUserInfoNotice;
class MyDownLoader;
class SocketGame;
class SocketLogin;

class Main : public engine::Layer {
public:
    static Main* create();

    Main();
    ~Main() override;
    // The message-box layer (z 55), the HUD texts (z 60) and the barrage
    // layer (z 100) exist from here on.
    bool init() override;
    // Makes the downloader (once) and starts the per-frame update.
    void onEnter() override;

    // Whether a registered mask covers the node at the world point (may be
    // null). False while the information screen is shown.
    bool IsMasked(engine::Node* node, const engine::Vec2* point);
    // The registry holds the masks unretained, in registration order.
    void RegisterMaskLayer(MyMaskLayer* mask);
    void UnRegisterMaskLayer(MyMaskLayer* mask);
    const std::vector<MyMaskLayer*>& GetMaskLayers() const { return m_vMasks; }

    MyMsgBox* GetMbx() const { return m_pMbx; }
    // Passes the text to the HUD display when it exists.
    void ShowHudTxt(const char* text);
    HeadUpDisplay* GetHud() const { return m_pHud; }
    engine::Layer* getBarrageLayer() const { return m_pBarrage; }

    // ---- the information screen ---------------------------------------------
    // Shown while no game screen can be: a status line (refreshed every
    // 100 ms by update), a loading tip and the health notice. Hides the
    // game screens; HideInfoNode shows them again.
    void ShowInfoNode();
    void HideInfoNode();
    engine::Node* GetInfoNode() const { return m_pInfoNode; }
    MyLabelTTF* GetInfoStatusLabel() const { return m_pInfoStatus; }
    MyLabelTTF* GetInfoTipLabel() const { return m_pInfoTip; }
    // The 14 loading tips, in order.
    const std::vector<std::string>& GetTips() const { return m_vTips; }
    // The status line while a download runs, for the remaining seconds and
    // the percentage: "正在更新资源完成12.50%（预计剩余1分30秒）".
    static std::string DownloadText(float remainSec, float percent);

    // The UI root; null until the game screens are built.
    void SetMainPanel(MainPanel* panel) { m_pMainPanel = panel; }
    MainPanel* GetMainPanel() const { return m_pMainPanel; }

    // The scene layer with the map, station and running views; null until
    // the game screens are built.
    void SetSceneLayer(GameSceneLayer* layer) { m_pSceneLayer = layer; }
    GameSceneLayer* GetSceneLayer() const { return m_pSceneLayer; }
    // The home-province choice of a new player; null until shown.
    CreatePanel* GetCreatePanel() const { return m_pCreatePanel; }

    // ---- start and login ----------------------------------------------------
    // Loads the static data, the goods caches, the animations and the
    // sounds, once.
    void DoLoadRes();
    // Keeps the platform account, shows the information screen and connects.
    void DoLogin(const std::string& uid, const std::string& key, const std::string& ext,
                 const std::string& extKey);
    // A new login connection in place of any earlier one.
    void DoConnect();
    // As DoConnect, and the downloader is aborted and replaced by a fresh one.
    void ReLogin();
    // Asks the login connection for the resource version again; forwards a
    // binding of an old account to it (which sends nothing). Nothing calls
    // either.
    void SendCheckResVer();
    void reqBindWXToOld(int playerId, const std::string& safeCode);
    void ReLogin(engine::Ref* sender);
    // A login connection retried over port 80.
    void ReDoLogin80();
    // Applies downloaded resources (on the first call, and always when
    // forced) and sends the user login on the login connection.
    void DoReplaceLoadRes(bool force);
    int GetReplaceLoadResCount() const { return m_iReplaceLoadRes; }
    // The downloader of resource updates (null before onEnter), the one in
    // use for every lookup of a downloaded file (MyDownLoader::Shared).
    MyDownLoader* GetMdl() const;
    // Aborted downloaders whose thread has not ended yet.
    size_t GetRetiredMdlCount() const { return m_vRetiredMdl.size(); }

    // ---- connections --------------------------------------------------------
    // The login connection (one reference taken over from its creator).
    void SetSocketLogin(SocketLogin* login);
    SocketLogin* GetSocketLogin() const { return m_pSocketLogin; }
    // Closes the login connection (released once it reports closed, by
    // update or ReleaseClosedLogin), closes and releases a previous game connection
    // and keeps the new one (taking over its creation reference).
    void SetSocketGame(SocketGame* game);
    SocketGame* GetSocketGame() const { return m_pSocketGame; }
    // Releases the login connection once it is closed or failed.
    void ReleaseClosedLogin();
    // The per-frame work (nothing while hidden): both connections pumped and
    // released once down (a failed login boxed unless a reconnect cycle
    // hides it), the downloader driven, the status line every 100 ms, the
    // reconnect cycle after a lost game connection (a new login 5 s after
    // the previous, five times), the sounds.
    void update(float dt) override;
    // The home province chosen by a new player.
    void LoginToGame(int provinceId);

    // Platform credentials.
    const std::string& GetThirdUid() const { return m_sThirdUid; }
    const std::string& GetThirdKey() const { return m_sThirdKey; }
    const std::string& GetThirdExt() const { return m_sThirdExt; }
    const std::string& GetThirdExtKey() const { return m_sThirdExtKey; }
    const std::string& GetThirdAlias() const { return m_sThirdAlias; }
    void SetThirdUid(const std::string& v) { m_sThirdUid = v; }
    void SetThirdKey(const std::string& v) { m_sThirdKey = v; }
    void SetThirdExt(const std::string& v) { m_sThirdExt = v; }
    void SetThirdExtKey(const std::string& v) { m_sThirdExtKey = v; }
    void SetThirdAlias(const std::string& v) { m_sThirdAlias = v; }
    // The platform user-info notice of the login server (owned; the
    // previous one is deleted).
    void SetQquin(CLQQUserInfoNotice* notice);
    CLQQUserInfoNotice* GetQquin() const { return m_pQquin; }
    // Whether a failed login is retried over port 80 (true at start).
    bool GetIsTryPort80() const { return m_bTryPort80; }
    void SetIsTryPort80(bool on) { m_bTryPort80 = on; }
    void SetCheckLoginConnect(bool on) { m_bCheckLoginConnect = on; }

    // The ladder round last offered at start-up, kept under the user-defaults
    // key "CurrLadderMatchRoundID" (0 when absent); written unless the stored
    // value is non-zero and equal.
    int GetLocalLadderMatchRoundID() const;
    void SetLocalLadderMatchRoundID(int id);

    // ---- game screens -------------------------------------------------------
    // The scene layer (once), the message boxes (once), a new HUD display
    // and a new barrage layer.
    void InitLayer();
    // Removes the scene layer, the message boxes and the UI root.
    void ClearUi();
    // On the first player info of a login: the home-province choice goes,
    // the game screens are built (hidden) or brought back to the map.
    void InitUI(bool rebuild);
    void rebuildUI() { InitUI(true); }
    // A new player without a company picks the home province.
    void ShowCreateUI();
    // The first game data has arrived: the map and the UI root show.
    void ShowUI();
    int GetInitUICount() const { return m_iInitUI; }
    int GetRebuildUICount() const { return m_iRebuildUI; }
    int GetShowCreateUICount() const { return m_iShowCreateUI; }
    int GetShowUICount() const { return m_iShowUI; }

    // The ordinary goods of the static table, in file order.
    void BuildGoodsCache();
    const std::vector<StaticGoodsBean*>& getNormalCargoGoods() const { return m_vCargoGoods; }
    const std::vector<StaticGoodsBean*>& getNormalPersonGoods() const { return m_vPersonGoods; }


    // Schedules the local reminders and ends the engine.
    static void sExitGame();
    void ExitGame(engine::Ref* sender = nullptr);

private:
    void ReapRetiredDownloaders();
    void ReplaceDownloader();
    void StatusTick(int64_t now);

    SocketLogin* m_pSocketLogin = nullptr;
    SocketGame* m_pSocketGame = nullptr;
    CreatePanel* m_pCreatePanel = nullptr;
    HeadUpDisplay* m_pHud = nullptr;
    MainPanel* m_pMainPanel = nullptr;
    GameSceneLayer* m_pSceneLayer = nullptr;
    engine::Layer* m_pBarrage = nullptr;
    std::string m_sThirdUid;
    std::string m_sThirdKey;
    std::string m_sThirdExt;
    std::string m_sThirdExtKey;
    std::string m_sThirdAlias;
    CLQQUserInfoNotice* m_pQquin = nullptr;
    bool m_bTryPort80 = true;
    MyMsgBox* m_pMbx = nullptr;
    engine::Node* m_pInfoNode = nullptr;
    MyLabelTTF* m_pInfoStatus = nullptr;
    MyLabelTTF* m_pInfoTip = nullptr;
    std::vector<MyMaskLayer*> m_vMasks;
    std::string m_sLastStatus;
    bool m_bMdlMade = false;
    std::vector<MyDownLoader*> m_vRetiredMdl;   // aborted, thread not ended; held
    bool m_bFirstReplaceDone = false;
    std::vector<StaticGoodsBean*> m_vCargoGoods;
    std::vector<StaticGoodsBean*> m_vPersonGoods;
    std::vector<std::string> m_vTips;
    bool m_bCheckLoginConnect = false;
    bool m_bResLoaded = false;
    int m_iReplaceLoadRes = 0;
    int m_iInitUI = 0;
    int m_iRebuildUI = 0;
    int m_iShowCreateUI = 0;
    int m_iShowUI = 0;
};

// The reconnect cycle: the time of the next new login (-1: no cycle armed)
// and the logins started in this cycle; the next status tick.
extern int64_t _nextReloginTm;
extern int _reloginCount;
extern int64_t _nextShowTm;

extern Main* g_pMain;
