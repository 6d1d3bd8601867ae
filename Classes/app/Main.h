#pragma once
// Main: the root game layer. It owns the message-box layer, the floating
// HUD texts and the registry of mask layers that every touch handler
// consults. Reached through the global g_pMain (null until it is made).
#include <string>
#include <vector>

#include "scene/Layer.h"

class GameSceneLayer;
class HeadUpDisplay;
class MainPanel;
class MyMaskLayer;
class MyMsgBox;
class CLQQUserInfoNotice;
class MyDownLoader;
class SocketGame;
class SocketLogin;

class Main : public engine::Layer {
public:
    static Main* create();

    Main();
    ~Main() override;
    // Builds the message-box layer (z 55, with its dimming mask) and the
    // HUD texts (z 60).
    bool init() override;
    // Entering the scene starts the per-frame update.
    void onEnter() override;

    // Whether a registered mask covers the node at the world point (may be
    // null). False while the information node is shown.
    bool IsMasked(engine::Node* node, const engine::Vec2* point);
    // The registry holds the masks unretained, in registration order.
    void RegisterMaskLayer(MyMaskLayer* mask);
    void UnRegisterMaskLayer(MyMaskLayer* mask);
    const std::vector<MyMaskLayer*>& GetMaskLayers() const { return m_vMasks; }

    MyMsgBox* GetMbx() const { return m_pMbx; }
    // Passes the text to the HUD display when it exists.
    void ShowHudTxt(const char* text);
    HeadUpDisplay* GetHud() const { return m_pHud; }

    // The loading and reconnect screen; while it is shown no node counts
    // as masked.
    void SetInfoNode(engine::Node* node) { m_pInfoNode = node; }
    engine::Node* GetInfoNode() const { return m_pInfoNode; }

    // The UI root; null until the game screens are built.
    void SetMainPanel(MainPanel* panel) { m_pMainPanel = panel; }
    MainPanel* GetMainPanel() const { return m_pMainPanel; }

    // The scene layer with the map, station and running views; null until
    // the game screens are built.
    void SetSceneLayer(GameSceneLayer* layer) { m_pSceneLayer = layer; }
    GameSceneLayer* GetSceneLayer() const { return m_pSceneLayer; }

    // ---- connections and login ---------------------------------------------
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
    // Loads the static data and the animations, once.
    void DoLoadRes();
    // Keeps the platform credentials and opens the login connection.
    void DoLogin(const std::string& uid, const std::string& key, const std::string& ext,
                 const std::string& extKey);
    // A new login connection in place of the current one (DoLogin, the
    // host's retry).
    void DoConnect();
    void ReLogin() { DoConnect(); }
    // Schedules the reminders and ends the engine.
    void ExitGame();
    // The per-frame pump of the connections (nothing while hidden).
    // Login connection: closed -> released and forgotten; failed -> the
    // same, then the start-up screen's retry box; otherwise Update(). Game
    // connection: Update(), then, once closed or failed, released and
    // forgotten, and the top message box closes.
    void update(float dt) override;
    // The home province chosen by a new player.
    void LoginToGame(int provinceId);
    // Applies downloaded resources (not yet) and sends the user login on
    // the login connection.
    void DoReplaceLoadRes(bool force);
    int GetReplaceLoadResCount() const { return m_iReplaceLoadRes; }
    // The downloader of resource updates.
    MyDownLoader* GetMdl() const;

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

    // The ladder round last offered at start-up, kept under the user-defaults
    // key "CurrLadderMatchRoundID" (0 when absent); written unless the stored
    // value is non-zero and equal.
    int GetLocalLadderMatchRoundID() const;
    void SetLocalLadderMatchRoundID(int id);

    // ---- game screens (counted until the screens exist) --------------------
    void InitUI(bool rebuild);
    void rebuildUI() { InitUI(true); }
    void ShowCreateUI() { ++m_iShowCreateUI; }
    void ShowUI() { ++m_iShowUI; }
    int GetInitUICount() const { return m_iInitUI; }
    int GetRebuildUICount() const { return m_iRebuildUI; }
    int GetShowCreateUICount() const { return m_iShowCreateUI; }
    int GetShowUICount() const { return m_iShowUI; }

private:
    SocketLogin* m_pSocketLogin = nullptr;
    SocketGame* m_pSocketGame = nullptr;
    std::string m_sThirdUid;
    std::string m_sThirdKey;
    std::string m_sThirdExt;
    std::string m_sThirdExtKey;
    std::string m_sThirdAlias;
    CLQQUserInfoNotice* m_pQquin = nullptr;
    bool m_bTryPort80 = true;
    bool m_bResLoaded = false;
    int m_iReplaceLoadRes = 0;
    int m_iInitUI = 0;
    int m_iRebuildUI = 0;
    int m_iShowCreateUI = 0;
    int m_iShowUI = 0;
    std::vector<MyMaskLayer*> m_vMasks;
    MyMsgBox* m_pMbx = nullptr;
    HeadUpDisplay* m_pHud = nullptr;
    engine::Node* m_pInfoNode = nullptr;
    MainPanel* m_pMainPanel = nullptr;
    GameSceneLayer* m_pSceneLayer = nullptr;
};

extern Main* g_pMain;
