/*
 * Runs the root layer of the game: it owns the login and game connections, drives them each frame
 * and switches between the waiting screen, the province choice and the main panels. A login starts
 * in DoLogin, moves on through the resource reload in DoReplaceLoadRes, which sends the user's
 * login request, and gives way to a game connection in SetSocketGame. When the game connection
 * drops, update brings back the waiting screen and opens a reconnect cycle, which StatusTick
 * counts down and carries out. Connections are reference counted and released here, while the
 * screens belong to the node tree and are held as plain pointers that are nulled on removal.
 */
#include "app/Main.h"

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "app/MyAlns.h"
#include "app/MyIapDelegate.h"
#include "app/CreatePanel.h"
#include "app/MyDownLoader.h"
#include "app/Preloader.h"
#include "actions/IntervalActions.h"
#include "actions/RepeatForever.h"
#include "base/Log.h"
#include "platform/UserDefaults.h"
#include "data/SocketGame.h"
#include "data/SocketLogin.h"
#include "platform/UserDefaults.h"
#include "scene/ChinaMap.h"
#include "scene/Director.h"
#include "scene/GameSceneLayer.h"
#include "sprites/AnimationCache.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "util/Func.h"
#include "util/FuncDefine.h"
#include "util/PartResMgr.h"
#include "util/PosMgr.h"
#include "zel/net/msg/CLMsgs.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/HeadUpDisplay.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMsgBox.h"
#include "zel/net/msg/CLMsgs.h"

// Set by the constructor and cleared by the destructor; code outside the node tree reaches the
// root through it.
Main* g_pMain = nullptr;
// Time in milliseconds of the next login attempt in a reconnect cycle; -1 means that no cycle has
// begun.
int64_t _nextReloginTm = -1;
// Logins already started in the current cycle.
int _reloginCount = 0;
// StatusTick does nothing until the clock has passed this time.
int64_t _nextShowTm = 0;

namespace {

const char* const kConnectFailed = "连接服务器失败！请检查网络。";

const char* const kTips[] = {
    "长按旅客、货物可以让他们都同时上车哦",
    "有时无法发车，可能是因为火车距离不够哟，可通过升级火车来增加火车距离",
    "将行车路线设置成直线，可获得更多的收益",
    "适量关闭一些车站也是一种生财有道的经营策略",
    "固定两个终点城市往返运输客货有利于增加和集中客流",
    "车上客货都去往同一个城市时可获得25%的同城奖励",
    "1星车站属于小型车站，只为1星火车提供通过和停留服务",
    "2星车站可供1星、2星火车提供通过和停留服务",
    "3星车站可供所有类型火车提供服务",
    "车站升级可增加客流提高客货中转量",
    "车站升级不能改变车站的星级",
    "中转客货超过上限时，需要先将中转客货运出，车站才能正常运转哟",
    "使用司机自动发车时，发车距离越远收益越高",
    "使用司机自动发车时，发车距离太近有可能会赔本哦",
};

ChinaMap* MapOf(GameSceneLayer* layer) {
    // A missing layer and a map of another type both give null, so callers need only one test.
    return layer != nullptr ? dynamic_cast<ChinaMap*>(layer->GetMapLayer()) : nullptr;
}

}  // namespace

Main* Main::create() { return engine::createObject<Main>(); }

Main::Main() {
    // Published before init() runs, so anything built during init can already reach the root.
    g_pMain = this;
    // Writing to a socket that the peer has closed raises SIGPIPE, which ends the process by
    // default. When it is ignored, the write returns an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    m_vTips.assign(std::begin(kTips), std::end(kTips));
    // These globals outlive the object, so a new root has to clear the cycle left by the previous
    // one.
    _nextReloginTm = -1;
    _reloginCount = 0;
    _nextShowTm = 0;
}

Main::~Main() {
    if (m_pSocketLogin != nullptr) {
        m_pSocketLogin->Close();
        m_pSocketLogin->release();
        m_pSocketLogin = nullptr;
    }
    if (m_pSocketGame != nullptr) {
        m_pSocketGame->Close();
        m_pSocketGame->release();
        m_pSocketGame = nullptr;
    }
    // The notice is owned outright and deleted, unlike the reference-counted connections.
    delete m_pQquin;
    m_pQquin = nullptr;
    // Their destructors wait for the threads (cut short).
    for (MyDownLoader* mdl : m_vRetiredMdl) mdl->release();
    m_vRetiredMdl.clear();
    // A newer root may have taken over the global by now; only this object's own entry is cleared.
    if (g_pMain == this) g_pMain = nullptr;
}

bool Main::init() {
    if (!engine::Layer::init()) return false;
    // The boxes and the HUD texts serve the start-up too (a lost connection,
    // a refused request): they exist from the start, the scene layer only
    // from InitLayer.
    if (m_pMbx == nullptr) {
        m_pMbx = new MyMsgBox();
        if (!m_pMbx->init()) {
            delete m_pMbx;
            m_pMbx = nullptr;
            return false;
        }
        // addChild takes its own reference and the pool later drops the one from new, which leaves
        // the node tree as the owner. m_pMbx therefore has to be nulled whenever the box is
        // removed.
        m_pMbx->autorelease();
        addChild(m_pMbx, 55);
    }
    if (m_pHud != nullptr) removeChild(m_pHud, true);
    m_pHud = HeadUpDisplay::create();
    if (m_pHud != nullptr) {
        // On a screen 640 high this is 180.
        m_pHud->setPositionY(SCR_H * 0.28125f);
        addChild(m_pHud, 60);
    }
    if (m_pBarrage != nullptr) removeChild(m_pBarrage, true);
    m_pBarrage = engine::Layer::create();
    addChild(m_pBarrage, 100);
    return true;
}

void Main::onEnter() {
    engine::Layer::onEnter();
    // The layer can be entered more than once, but the first downloader is made only the first
    // time. Until then GetMdl returns null.
    if (!m_bMdlMade) {
        m_bMdlMade = true;
        MyDownLoader::SetShared(MyDownLoader::create());
    }
    scheduleUpdate();
}

bool Main::IsMasked(engine::Node* node, const engine::Vec2* point) {
    // The waiting screen overrides the masks: while it is up, no node is reported as masked.
    if (m_pInfoNode != nullptr) return false;
    // A mask may be destroyed (and unregister itself) while asked; iterate
    // over a copy.
    std::vector<MyMaskLayer*> masks = m_vMasks;
    for (MyMaskLayer* mask : masks) {
        if (mask->IsMaskedNode(node, point)) return true;
    }
    return false;
}

void Main::RegisterMaskLayer(MyMaskLayer* mask) {
    if (mask != nullptr) m_vMasks.push_back(mask);
}

void Main::UnRegisterMaskLayer(MyMaskLayer* mask) {
    // One entry is removed per call, and an unknown mask is ignored.
    auto it = std::find(m_vMasks.begin(), m_vMasks.end(), mask);
    if (it != m_vMasks.end()) m_vMasks.erase(it);
}

void Main::ShowHudTxt(const char* text) {
    if (m_pHud != nullptr) m_pHud->ShowInfo(text != nullptr ? text : "");
}

// ---- start and login ------------------------------------------------------------

void Main::DoLoadRes() {
    if (m_bResLoaded) return;
    m_bResLoaded = true;
    // The static tables come first because BuildGoodsCache reads its rows from them.
    StaticMgr::init();
    BuildGoodsCache();
    engine::AnimationCache::shared().addAnimationsWithFile(MyDownLoader::ResolvePath("ui/ani.plist"));
    SoundFactory::init();
}

void Main::DoLogin(const std::string& uid, const std::string& key, const std::string& ext,
                   const std::string& extKey) {
    // The id, key and ext are kept because the login request is sent later, from DoReplaceLoadRes,
    // and again after each reconnect.
    m_sThirdUid = uid;
    m_sThirdKey = key;
    m_sThirdExt = ext;
    m_sThirdExtKey = extKey;
    ShowInfoNode();
    DoConnect();
}

void Main::DoConnect() {
    SocketLogin* old = m_pSocketLogin;
    // The member is cleared before Close, so code reached from there finds no login connection
    // instead of one that is going away.
    m_pSocketLogin = nullptr;
    if (old != nullptr) {
        old->Close();
        old->release();
    }
    m_pSocketLogin = new SocketLogin(0);
}

void Main::ReplaceDownloader() {
    if (MyDownLoader* old = GetMdl()) {
        old->Abort();
        // Kept until its thread has ended: it may be in a transfer.
        if (!old->IsThreadFree()) {
            // This reference keeps the old downloader alive past the swap below.
            // ReapRetiredDownloaders gives it back once the thread is free, and the destructor
            // does so for those still waiting.
            old->retain();
            m_vRetiredMdl.push_back(old);
        }
    }
    MyDownLoader::SetShared(MyDownLoader::create());
}

MyDownLoader* Main::GetMdl() const { return m_bMdlMade ? MyDownLoader::Shared() : nullptr; }

void Main::SendCheckResVer() {
    if (m_pSocketLogin != nullptr) m_pSocketLogin->startLoginProgress();
}

void Main::reqBindWXToOld(int playerId, const std::string& safeCode) {
    if (m_pSocketLogin != nullptr) m_pSocketLogin->reqBindWXToOld(playerId, safeCode);
}

void Main::ReLogin() {
    // Does what DoConnect does and also swaps the downloader, so the new login starts without the
    // transfer state of the last one.
    SocketLogin* old = m_pSocketLogin;
    m_pSocketLogin = nullptr;
    if (old != nullptr) {
        old->Close();
        old->release();
    }
    ReplaceDownloader();
    m_pSocketLogin = new SocketLogin(0);
}

void Main::ReLogin(engine::Ref* /*sender*/) { ReLogin(); }

void Main::ReDoLogin80() {
    SocketLogin* old = m_pSocketLogin;
    m_pSocketLogin = nullptr;
    if (old != nullptr) {
        old->Close();
        old->release();
    }
    // Unlike ReLogin, this keeps the current downloader; the argument is 1 where the other logins
    // pass 0.
    m_pSocketLogin = new SocketLogin(1);
}

void Main::ReapRetiredDownloaders() {
    for (auto it = m_vRetiredMdl.begin(); it != m_vRetiredMdl.end();) {
        if ((*it)->IsThreadFree()) {
            (*it)->release();
            // erase returns the next element, so the iterator advances by hand only when nothing
            // was removed.
            it = m_vRetiredMdl.erase(it);
        } else {
            ++it;
        }
    }
}

void Main::DoReplaceLoadRes(bool force) {
    ++m_iReplaceLoadRes;
    // The reload and rebuild run on the first call or when forced. A later plain call skips them
    // and goes straight to the login request at the end.
    if (force || !m_bFirstReplaceDone) {
        m_bFirstReplaceDone = true;
        // The screens go before the caches do, so no node is left showing frames or rows that are
        // about to be replaced.
        ClearUi();
        std::vector<std::string> files;
        if (GetMdl() != nullptr) GetMdl()->GetReloadResList(files);
        bool staticChanged = false, posChanged = false, aniChanged = false, partChanged = false;
        for (const std::string& entry : files) {
            // The first match decides the kind, so the order of the tests matters: "/ui/pos.plist"
            // counts as positions and does not reach the sprite sheet test, which it would also
            // pass. The flags make several changed static files cost a single reload.
            if (entry.find("static_data/") != std::string::npos) {
                engine::log("Main : reload %s: static data", entry.c_str());
                staticChanged = true;
            } else if (entry.find("/pos.plist") != std::string::npos) {
                engine::log("Main : reload %s: positions", entry.c_str());
                posChanged = true;
            } else if (entry.find("/ani.plist") != std::string::npos) {
                engine::log("Main : reload %s: animations", entry.c_str());
                aniChanged = true;
            } else if (entry.find("/part_res.plist") != std::string::npos) {
                engine::log("Main : reload %s: part resources", entry.c_str());
                partChanged = true;
            } else if (entry.find("/ui/") != std::string::npos && entry.find(".plist") != std::string::npos) {
                engine::log("Main : reload %s: sprite sheet", entry.c_str());
                // A sprite sheet: its frames and picture from the download.
                const std::string name = entry.substr(1);
                // "/ui/a.plist" gives the name "ui/a.plist" and the picture "ui/a.png". The branch
                // has already tested for ".plist", so there is something to replace.
                std::string picture = name;
                picture.replace(picture.find(".plist"), 6, ".png");
                std::string sheetPath, picturePath;
                engine::SpriteFrameCache& frames = engine::SpriteFrameCache::shared();
                engine::TextureCache& textures = engine::TextureCache::shared();
                // The sheet may have been loaded under its plain name or under the path of a
                // download, so both are removed; a leftover entry could otherwise keep serving the
                // old frames. The picture below is treated the same way.
                frames.removeSpriteFramesFromFile(name);
                if (GetMdl() != nullptr && GetMdl()->GetAbsolutePath(name, sheetPath)) {
                    frames.removeSpriteFramesFromFile(sheetPath);
                }
                textures.removeTextureForKey(picture);
                if (GetMdl() != nullptr && GetMdl()->GetAbsolutePath(picture, picturePath)) {
                    textures.removeTextureForKey(picturePath);
                }
                const std::string pictureFile = MyDownLoader::ResolvePath(picture);
                // With the old entries gone, this loads the picture again, and the frames are then
                // tied to this texture explicitly.
                engine::Texture2D* texture = textures.addImage(pictureFile);
                const std::string sheetFile = sheetPath.empty() ? MyDownLoader::ResolvePath(name) : sheetPath;
                if (texture != nullptr) {
                    frames.addSpriteFramesWithFile(sheetFile, texture);
                } else {
                    engine::log("Main : sheet %s without its picture %s", name.c_str(), pictureFile.c_str());
                    frames.addSpriteFramesWithFile(sheetFile);
                }
            }
        }
        if (staticChanged) {
            engine::log("Main : reloading the static data");
            StaticMgr::ReInit();
            // Both lists hold plain pointers to the old rows, so they have to be emptied and
            // filled again whenever the tables are reloaded.
            m_vCargoGoods.clear();
            m_vPersonGoods.clear();
            BuildGoodsCache();
        }
        if (aniChanged) {
            engine::log("Main : reloading the animations");
            engine::AnimationCache& animations = engine::AnimationCache::shared();
            animations.removeAnimationByName("ui/ani.plist");
            std::string path;
            if (GetMdl() != nullptr && GetMdl()->GetAbsolutePath("ui/ani.plist", path)) {
                animations.addAnimationsWithFile(path);
            }
        }
        if (posChanged) {
            engine::log("Main : reloading the positions");
            PosMgr::Reset();
        }
        if (partChanged) {
            engine::log("Main : reloading the part resources");
            PartResMgr::Reset();
        }
        // Comes last so that the new scene is built from the reloaded data.
        InitLayer();
    }
    // The connection may have closed in the meantime, and then there is nothing to send the
    // request on.
    if (m_pSocketLogin == nullptr) return;
    CLUserLoginReq req;
    req.SetThirdUserID(m_sThirdUid);
    req.SetThirdKey(m_sThirdKey);
    req.SetThirdExt(m_sThirdExt);
    req.SetRcflag(m_pSocketLogin->GetRcFlag());
    m_pSocketLogin->SendMsg(&req);
}

// ---- connections -------------------------------------------------------------------

void Main::SetSocketLogin(SocketLogin* login) {
    // Without this test, passing the current connection would close and release the very object
    // that is then stored. The caller's reference is taken over, not added to.
    if (login == m_pSocketLogin) return;
    if (m_pSocketLogin != nullptr) {
        m_pSocketLogin->Close();
        m_pSocketLogin->release();
    }
    m_pSocketLogin = login;
}

void Main::SetSocketGame(SocketGame* game) {
    // The login connection may be dispatching this very call: close it now,
    // release it on a later frame.
    if (m_pSocketLogin != nullptr) m_pSocketLogin->Close();
    // The login has been closed by this point even if the game connection is unchanged. As in
    // SetSocketLogin, the caller's reference is taken over.
    if (game == m_pSocketGame) return;
    if (m_pSocketGame != nullptr) {
        m_pSocketGame->Close();
        m_pSocketGame->release();
    }
    m_pSocketGame = game;
}

void Main::ReleaseClosedLogin() {
    if (m_pSocketLogin == nullptr) return;
    int status = m_pSocketLogin->GetConnectStatus();
    // Makes the same check as update, but quietly: no message is shown and the preloader is not
    // told. A connection that is still open is left alone.
    if (status != ClientSocket::CS_CLOSED && status != ClientSocket::CS_FAILED) return;
    m_pSocketLogin->release();
    m_pSocketLogin = nullptr;
}

std::string Main::DownloadText(float remainSec, float percent) {
    // For 125.5 s this is 125500 ms, which prints as "2分5" with the closing "秒" added by the line
    // below. Under one minute only the seconds appear.
    const long long ms = static_cast<long long>(remainSec * 1000.0);
    char timeText[64] = "";
    int used = 0;
    if (ms >= 60000) used = std::snprintf(timeText, sizeof timeText, "%lld分", (ms / 60000) % 60);
    // snprintf returns a negative number on an error, which must not be used as an offset into the
    // buffer.
    if (used < 0) used = 0;
    std::snprintf(timeText + used, sizeof timeText - static_cast<size_t>(used), "%lld", (ms % 60000) / 1000);
    char line[256];
    std::snprintf(line, sizeof line, "正在更新资源完成%3.2f%%（预计剩余%s秒）", static_cast<double>(percent), timeText);
    return line;
}

void Main::StatusTick(int64_t now) {
    // The status is worked out at most about ten times a second, however fast the frames come.
    if (now <= _nextShowTm) return;
    _nextShowTm = now + 100;
    // Without the waiting screen there is no label, and the reconnect countdown below does not run
    // either.
    if (m_pInfoStatus == nullptr) return;
    std::string text;
    if (m_pSocketGame != nullptr) {
        text = "正在进入游戏……";
    } else if (m_pSocketLogin != nullptr) {
        MyDownLoader* mdl = GetMdl();
        // -1 stands for no downloader, which falls through to the plain connecting text.
        const float remain = mdl != nullptr ? mdl->GetDlRemainSec() : -1.f;
        if (mdl != nullptr && mdl->IsComplete()) {
            // Every file came in: the player sees the update end at 100 %
            // while the login goes on (whatever total was announced).
            text = DownloadText(0.f, 100.f);
        } else if (remain > 0) {
            // mdl cannot be null here, since a missing downloader leaves remain at -1.
            text = DownloadText(remain, mdl->GetProgressPer());
            engine::log("dl:%s", text.c_str());
        } else {
            text = "正在连接服务器……";
        }
    } else {
        text = "正在获取信息……";
        if (_nextReloginTm >= 0) {
            if (now < _nextReloginTm) {
                char line[128];
                // Adding one rounds the wait up, so the text does not count down to 0: 4200 ms
                // left shows 5, and 300 ms shows 1.
                std::snprintf(line, sizeof line, "网络异常，将于%d秒后重新连接。",
                              static_cast<int>((_nextReloginTm - now) / 1000 + 1));
                text = line;
            } else if (_reloginCount <= 4) {
                // The next attempt is due 5 s after this one starts. Counts 0 to 4 each allow one
                // login, so a cycle makes at most five. ReLogin sets m_pSocketLogin, which keeps
                // this branch from being reached until that connection has been dropped.
                _nextReloginTm = now + 5000;
                ++_reloginCount;
                engine::log("Main : new login %d of the reconnect cycle", _reloginCount);
                ReLogin();
            }
        }
    }
    // The label is touched only when its text really changes.
    if (text != m_sLastStatus && m_pInfoStatus != nullptr) {
        m_sLastStatus = text;
        m_pInfoStatus->SetString(text.c_str());
    }
}

void Main::update(float dt) {
    // While the root is hidden nothing here runs, and that includes the connections.
    if (!isVisible()) return;
    const int64_t now = Func::MillisecondNow();
    ReapRetiredDownloaders();
    if (m_pSocketLogin != nullptr) {
        const int status = m_pSocketLogin->GetConnectStatus();
        if (status == ClientSocket::CS_CLOSED || status == ClientSocket::CS_FAILED) {
            // SetSocketGame only closes the login connection; it is released here, when none of
            // its own code is running.
            m_pSocketLogin->release();
            m_pSocketLogin = nullptr;
            if (g_pPreloader != nullptr) g_pPreloader->setLoginConnect(false);
            // Inside a reconnect cycle the first four failures stay behind
            // the countdown.
            if (status == ClientSocket::CS_FAILED &&
                (m_pInfoNode == nullptr || _reloginCount > 4 || _nextReloginTm < 0)) {
                // A plain close, such as the one SetSocketGame makes, stays silent. The fifth
                // login of a cycle runs with _reloginCount at 5, so its failure does reach this
                // message.
                if (g_pPreloader != nullptr) {
                    g_pPreloader->OpenMsgBox(kConnectFailed, -1);
                } else {
                    engine::log("Main : %s", kConnectFailed);
                }
            }
        } else {
            m_pSocketLogin->Update();
            // The downloader is driven only while a login connection is alive.
            if (GetMdl() != nullptr) GetMdl()->MyUpdate(dt);
        }
    }
    if (m_pSocketGame != nullptr) {
        m_pSocketGame->Update();
        // A handler may have replaced the connection: ask the current one.
        if (m_pSocketGame != nullptr) {
            const int status = m_pSocketGame->GetConnectStatus();
            if (status == ClientSocket::CS_CLOSED || status == ClientSocket::CS_FAILED) {
                m_pSocketGame->release();
                m_pSocketGame = nullptr;
                if (m_pMbx != nullptr) m_pMbx->SetShow(false, true);
                // A new player waiting for the company is asked again.
                if (m_pCreatePanel != nullptr) m_pCreatePanel->OnLoginFailed();
                ShowInfoNode();
                // A time already past starts a new cycle whose first attempt is due at once. A
                // time still ahead belongs to a running cycle, which keeps its count: after an
                // attempt at 10000 that set 15000, a loss at 12000 continues the cycle and one at
                // 20000 starts over.
                if (_nextReloginTm < now) {
                    _nextReloginTm = now;
                    _reloginCount = 0;
                }
            }
        }
    }
    // Runs after both connections have been handled, so the text reflects a drop in the same
    // frame.
    StatusTick(now);
    // Purchase results the host gave while they could not go out.
    MyIapDelegate::shared()->ReportKept();
    if (SoundFactory* sounds = SoundFactory::SharedSoundFactory()) sounds->update(dt);
}

void Main::LoginToGame(int provinceId) {
    if (m_pSocketGame != nullptr) m_pSocketGame->LoginToGame(provinceId);
}

void Main::SetQquin(CLQQUserInfoNotice* notice) {
    // The root owns the notice. Handing in the current one again must not delete it.
    if (notice == m_pQquin) return;
    delete m_pQquin;
    m_pQquin = notice;
}

int Main::GetLocalLadderMatchRoundID() const {
    return engine::UserDefaults::shared().getIntegerForKey("CurrLadderMatchRoundID", 0);
}

void Main::SetLocalLadderMatchRoundID(int id) {
    const int stored = GetLocalLadderMatchRoundID();
    // 0 is also what an empty store returns, so it does not count as a match. An unchanged id
    // saves the write and the flush.
    if (stored != 0 && stored == id) return;
    engine::UserDefaults::shared().setIntegerForKey("CurrLadderMatchRoundID", id);
    engine::UserDefaults::shared().flush();
}

// ---- screens -------------------------------------------------------------------------

void Main::InitLayer() {
    // May be called repeatedly: the scene and the message box are made only when missing, while
    // the HUD and the barrage layer are replaced each time. The z orders stack the scene at 10,
    // panels at 20, the waiting screen at 50, the box at 55, the HUD at 60 and the barrage at 100.
    if (m_pSceneLayer == nullptr) {
        m_pSceneLayer = GameSceneLayer::create();
        addChild(m_pSceneLayer, 10);
        if (ChinaMap* map = MapOf(m_pSceneLayer)) map->FocusToStation(47);
        // Stays hidden until ShowUI or HideInfoNode reveals it.
        m_pSceneLayer->setVisible(false);
    }
    if (m_pMbx == nullptr) {
        m_pMbx = new MyMsgBox();
        if (m_pMbx->init()) {
            m_pMbx->autorelease();
            addChild(m_pMbx, 55);
        } else {
            delete m_pMbx;
            m_pMbx = nullptr;
        }
    }
    if (m_pHud != nullptr) removeChild(m_pHud, true);
    m_pHud = HeadUpDisplay::create();
    if (m_pHud != nullptr) {
        m_pHud->setPosition(0.f, SCR_H * 0.28125f);
        addChild(m_pHud, 60);
    }
    if (m_pBarrage != nullptr) removeChild(m_pBarrage, true);
    m_pBarrage = engine::Layer::create();
    m_pBarrage->setPosition(0.f, 0.f);
    addChild(m_pBarrage, 100);
}

void Main::ClearUi() {
    if (m_pSceneLayer != nullptr) {
        removeChild(m_pSceneLayer, true);
        // Removal can destroy the node, so the pointer is cleared with it; InitLayer and InitUI
        // take null as the sign to build a new one. The HUD, the barrage layer and the waiting
        // screen are left in place.
        m_pSceneLayer = nullptr;
    }
    if (m_pMbx != nullptr) {
        removeChild(m_pMbx, true);
        m_pMbx = nullptr;
    }
    if (m_pMainPanel != nullptr) {
        removeChild(m_pMainPanel, true);
        m_pMainPanel = nullptr;
    }
}

void Main::InitUI(bool rebuild) {
    ++m_iInitUI;
    if (rebuild) ++m_iRebuildUI;
    if (m_pCreatePanel != nullptr && m_pCreatePanel->getParent() == this) {
        removeChild(m_pCreatePanel, true);
        // With the panel gone, a later connection loss in update no longer asks for a province
        // again.
        m_pCreatePanel = nullptr;
    }
    InitLayer();
    ChinaMap* map = MapOf(m_pSceneLayer);
    if (m_pMainPanel != nullptr) {
        // After a reconnect the panel still exists and is refreshed, except on a rebuild; either
        // way the player is taken back to the map and nothing new is made.
        if (!rebuild) m_pMainPanel->ReInit();
        if (map != nullptr) map->SetUsetage(CHINA_MAP_USETAGE_NORMAL);
        m_pSceneLayer->ShowMap();
        m_pMainPanel->GotoMap();
        return;
    }
    if (map != nullptr) map->InitShow();
    m_pMainPanel = MainPanel::create();
    if (m_pMainPanel == nullptr) return;
    addChild(m_pMainPanel, 20);
    // Built out of sight; ShowUI makes it visible.
    m_pMainPanel->setVisible(false);
}

void Main::ShowCreateUI() {
    ++m_iShowCreateUI;
    if (m_pCreatePanel == nullptr) {
        m_pCreatePanel = CreatePanel::create();
        if (m_pCreatePanel != nullptr) addChild(m_pCreatePanel, 20);
    }
    if (m_pCreatePanel != nullptr) m_pCreatePanel->OnShow();
    HideInfoNode();
    // Has to follow HideInfoNode, which makes the scene visible again.
    if (m_pSceneLayer != nullptr) m_pSceneLayer->setVisible(false);
}

void Main::ShowUI() {
    ++m_iShowUI;
    if (m_pMainPanel != nullptr) {
        m_pMainPanel->ShowPublicButton();
        m_pMainPanel->GotoMap();
    }
    // HideInfoNode returns early when no waiting screen is up, so the scene and the panel are
    // shown here directly.
    if (m_pSceneLayer != nullptr) m_pSceneLayer->setVisible(true);
    if (m_pMainPanel != nullptr) m_pMainPanel->setVisible(true);
    if (m_pMbx != nullptr) m_pMbx->SetShow(false, true);
    HideInfoNode();
    if (m_pMainPanel != nullptr) m_pMainPanel->ShowPublicNoticeUi();
}

void Main::ShowInfoNode() {
    // Both the first login and a lost game connection ask for this screen, so a second request
    // keeps the existing one.
    if (m_pInfoNode != nullptr) return;
    m_pInfoNode = engine::Node::create();
    addChild(m_pInfoNode, 50);
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("baiguang_danlanbeijing.png");
    back->setPosition(SCR_W2, SCR_H * 0.666f);
    m_pInfoNode->addChild(back);
    const float y = back->getPositionY();
    engine::Sprite* train = engine::Sprite::createWithSpriteFrameName("lvpi1_info.png");
    train->setPosition(SCR_W2, y - 47.f);
    m_pInfoNode->addChild(train);
    for (float x : {96.f, 238.f}) {
        engine::Sprite* wheel = engine::Sprite::createWithSpriteFrameName("lvpi_info_0001.png");
        wheel->setPosition(x, 6.5f);
        // The wheels are children of the train, so their positions are relative to it. Each
        // repeats a single blink of 0.2 s without end.
        wheel->runAction(engine::RepeatForever::create(engine::Blink::create(0.2f, 1)));
        train->addChild(wheel);
    }
    m_pInfoStatus = MyLabelTTF::create("正在获取信息……", FN_HEITI, 24);
    m_pInfoStatus->setPosition(SCR_W2, y - 132.f);
    m_pInfoNode->addChild(m_pInfoStatus);
    // Matches the label's first text, so StatusTick does not set it again for nothing.
    m_sLastStatus = "正在获取信息……";
    // 0 and 13 are the first and last index of the fourteen tips in kTips. The bound has to follow
    // any change in that table, or the index could run past the end.
    m_pInfoTip = MyLabelTTF::create(m_vTips[static_cast<size_t>(Func::RandRange(0, 13))].c_str(), FN_HAIBAO, 24);
    m_pInfoTip->setPosition(SCR_W2, y - 172.f);
    m_pInfoNode->addChild(m_pInfoTip);
    MyLabelTTF* notice = MyLabelTTF::create(
        "《健康游戏忠告》\n抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n"
        "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。",
        FN_HEITI, 18);
    notice->setPosition(SCR_W2, 45.f);
    m_pInfoNode->addChild(notice);
    // The game is hidden behind the waiting screen, and HideInfoNode shows it again.
    if (m_pSceneLayer != nullptr) m_pSceneLayer->setVisible(false);
    if (m_pMainPanel != nullptr) m_pMainPanel->setVisible(false);
}

void Main::HideInfoNode() {
    if (m_pInfoNode == nullptr) return;
    removeChild(m_pInfoNode, true);
    m_pInfoNode = nullptr;
    // The labels are children of the removed node, so their pointers go with it; StatusTick reads
    // a null here as no waiting screen.
    m_pInfoStatus = nullptr;
    m_pInfoTip = nullptr;
    if (m_pSceneLayer != nullptr) m_pSceneLayer->setVisible(true);
    if (m_pMainPanel != nullptr) m_pMainPanel->setVisible(true);
}

void Main::BuildGoodsCache() {
    const KeyVector<StaticGoodsBean>* goods = StaticMgr::GetGoodsVec();
    if (goods == nullptr) return;
    // Rows are appended, so a caller that refills the lists has to clear them first or each row
    // appears twice. The pointers are borrowed from StaticMgr and last only until its next reload.
    for (StaticGoodsBean* row : goods->GetVec()) {
        if (row == nullptr || row->UseType != GOODS_USE_TYPE_NORMAL || row->ResultType != GOODS_RESULT_TYPE_NORMAL) {
            continue;
        }
        if (row->SubType == GOODS_SUB_TYPE_CARGO) {
            m_vCargoGoods.push_back(row);
        } else if (row->SubType == GOODS_SUB_TYPE_PASSENGERS) {
            m_vPersonGoods.push_back(row);
        }
    }
}

void Main::sExitGame() {
    engine::log("Main : exit");
    // Schedules the reminders before the director ends, just as going to the background does.
    MyAlns::Shared()->AddLocalNotification();
    engine::Director::shared().end();
}

void Main::ExitGame(engine::Ref* /*sender*/) { sExitGame(); }
