/*
 * Builds the nodes that show a player's head and replaces the picture in them. Built-in heads,
 * robot heads and HTTP pictures all end in ShowHeadSp, which swaps the sprite, notes its size and
 * calls Scale2 to fit it to the box. The head and the loading icon sit in a container that carries
 * the scale, while the gender icon hangs on the node itself and is not stretched with them. DoLoad
 * stores the player id that the HTTP callback falls back on when a download fails.
 */
#include "zel/control/AvatarLoader.h"

#include <cstdio>
#include <cstdlib>

#include "actions/IntervalActions.h"
#include "actions/RepeatForever.h"
#include "base/Log.h"
#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"
#include "sprites/Image.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrame.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/Texture2D.h"
#include "sprites/TextureCache.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"

const char* _nameArray[] = {
    "青山客", "望北", "云帆", "小林子", "阿远", "铁道迷", "晨风", "南浦", "长亭", "石头",
    "白鹭", "远行者", "拾光", "江小鱼", "北辰", "木子", "行云", "老周", "半夏", "苏河",
    "东篱", "海棠", "一路向西", "星河", "小站长",
};
// Has to equal the number of names above: the robot name index is taken modulo this value, and a
// larger one would read past the table.
const int _nameArrayLen = 25;

AvatarLoader* AvatarLoader::create() { return engine::createObject<AvatarLoader>(); }

AvatarLoader::~AvatarLoader() { m_pAliasLabel = nullptr; }

void AvatarLoader::onEnter() {
    engine::Node::onEnter();
    EnsureContainer();
}

void AvatarLoader::update(float /*dt*/) {}

// Called by the methods that use the container, since they may run before onEnter. Repeated calls
// keep the first container.
void AvatarLoader::EnsureContainer() {
    if (m_pContainer != nullptr) return;
    m_pContainer = engine::Node::create();
    addChild(m_pContainer);
}

int AvatarLoader::HeadNumberFor(int playerId) {
    // Non-negative for every id, also the most negative one.
    int64_t r = static_cast<int64_t>(playerId) % kHeadCount;
    // The remainder takes the sign of the id: -1 gives -1, then 22, then head 23. Ids 0 and 23
    // both give head 1.
    if (r < 0) r += kHeadCount;
    return static_cast<int>(r) + 1;
}

unsigned AvatarLoader::RobotKey(int a, int b) {
    char buf[64];
    // The pair 3 and 7 is hashed as "3name7", so the same pair gets the same head and name each
    // time.
    snprintf(buf, sizeof(buf), "%dname%d", a, b);
    int h = Func::JavaHash(buf);
    // |h| in unsigned arithmetic: defined for -2^31 as well.
    return h < 0 ? 0u - static_cast<unsigned>(h) : static_cast<unsigned>(h);
}

// Remembers the box and stretches the container to it, each axis on its own: a 120 wide picture in
// a 60 wide box gets scale 0.5. While no head size is known the container keeps its scale, and
// ShowHeadSp calls this again once there is one.
void AvatarLoader::Scale2(float width, float height) {
    EnsureContainer();
    m_fBoxW = width;
    m_fBoxH = height;
    if (m_fHeadW > 0.f) m_pContainer->setScaleX(width / m_fHeadW);
    if (m_fHeadH > 0.f) m_pContainer->setScaleY(height / m_fHeadH);
    if (m_pLoading != nullptr) {
        // The icon inherits the container's scale of box / head, so head / 60 leaves box / 60 on
        // screen whatever the picture's size. For a head of 120 in a box of 90 that is 2 × 0.75 =
        // 1.5.
        m_pLoading->setScaleX(m_fHeadW / 60.f);
        m_pLoading->setScaleY(m_fHeadH / 60.f);
    }
    // Measured from the centre of the box: 16 in from the left edge and 9 below the top. A box of
    // 100 by 80 gives (-34, 31).
    if (m_pGender != nullptr) m_pGender->setPosition(16.f - width / 2.f, height / 2.f - 9.f);
}

// The old head is removed before the new one is made, so if no sprite can be made the container
// has no head and the last known size stays in use.
void AvatarLoader::ShowHeadSp(engine::SpriteFrame* frame) {
    EnsureContainer();
    if (m_pHead != nullptr) {
        m_pContainer->removeChild(m_pHead, true);
        m_pHead = nullptr;
    }
    m_pHead = engine::Sprite::createWithSpriteFrame(frame);
    if (m_pHead != nullptr) {
        m_pContainer->addChild(m_pHead, 10);
        engine::Size s = m_pHead->getContentSize();
        m_fHeadW = s.width;
        m_fHeadH = s.height;
    }
    // The new picture may differ in size from the last one, so the scale is worked out again for
    // the same box.
    Scale2(m_fBoxW, m_fBoxH);
    if (m_pLoading != nullptr) {
        m_pLoading->stopAllActions();
        m_pContainer->removeChild(m_pLoading, true);
        m_pLoading = nullptr;
    }
}

void AvatarLoader::ShowDefault(int playerId) {
    char name[32];
    snprintf(name, sizeof(name), "sj_%d.jpg", HeadNumberFor(playerId));
    engine::Sprite* sp = engine::Sprite::createWithSpriteFrameName(name);
    // The sprite is made only to look up the frame by name; ShowHeadSp builds the one that is
    // displayed.
    ShowHeadSp(sp != nullptr ? sp->getDisplayFrame() : nullptr);
}

void AvatarLoader::DoLoad(int playerId, const TaviUserInfo_t& info) {
    EnsureContainer();
    m_iPlayerId = playerId;
    // Icon and level label are created only for a positive level.
    if (info.level > 0) {
        if (m_pGender == nullptr) {
            m_pGender = engine::Sprite::createWithSpriteFrameName(info.gender != 0 ? "woman.jpg" : "man.jpg");
            if (m_pGender != nullptr) {
                addChild(m_pGender, 20);
                // No box has been set yet, so the icon waits at the centre until Scale2 moves it
                // to the corner.
                if (m_fBoxW < 0.f && m_fBoxH < 0.f) m_pGender->setPosition(0.f, 0.f);
                else m_pGender->setPosition(16.f - m_fBoxW / 2.f, m_fBoxH / 2.f - 9.f);
            }
        }
        char level[16];
        snprintf(level, sizeof(level), "%d", info.level);
        if (m_pLevelLabel != nullptr) {
            // Later loads rewrite the existing label. It is a child of the gender icon, so it can
            // only be created when that icon exists.
            m_pLevelLabel->SetString(level);
        } else if (m_pGender != nullptr) {
            m_pLevelLabel = MyLabelTTF::create(level, FN_HEITI, 12);
            m_pLevelLabel->setPosition(23.f, 9.f);
            m_pGender->addChild(m_pLevelLabel, 30);
        }
    }
    if (m_pLoading == nullptr) {
        m_pLoading = engine::Sprite::createWithSpriteFrameName("set_up_icon.png");
        if (m_pLoading != nullptr) {
            m_pContainer->addChild(m_pLoading, 5);
            if (m_fHeadW > 0.f && m_fHeadH > 0.f) {
                m_pLoading->setScaleX(m_fHeadW / 60.f);
                m_pLoading->setScaleY(m_fHeadH / 60.f);
            }
            // One full turn per second, repeated until ShowHeadSp stops it.
            m_pLoading->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 360.f)));
        }
    }
    // Stored even when there is no label, so GetAlias can return it. A label attached later is not
    // filled until the next load.
    m_sAlias = info.name;
    if (m_pAliasLabel != nullptr) m_pAliasLabel->SetString(m_sAlias.c_str());
    ShowDefault(playerId);
}

void AvatarLoader::LoadRobotLadderHead(int a, int b) {
    unsigned k = RobotKey(a, b);
    char name[32];
    // For k = 100 the head is 100 % 23 + 1 = 9 and the name index is 100 % 25 = 0, the first name.
    snprintf(name, sizeof(name), "sj_%u.jpg", k % kHeadCount + 1);
    engine::Sprite* sp = engine::Sprite::createWithSpriteFrameName(name);
    ShowHeadSp(sp != nullptr ? sp->getDisplayFrame() : nullptr);
    // The made-up name goes to the label only; m_sAlias is unchanged.
    if (m_pAliasLabel != nullptr) m_pAliasLabel->SetString(_nameArray[k % static_cast<unsigned>(_nameArrayLen)]);
}

const std::string& AvatarLoader::GetAlias() {
    // The substitute is stored, so later calls return it too until DoLoad sets another alias.
    if (m_sAlias.empty()) m_sAlias = "快速进入玩家";
    return m_sAlias;
}

namespace {

engine::SpriteFrame* FrameOf(engine::Texture2D* texture) {
    engine::Size s = texture->getContentSize();
    return engine::SpriteFrame::create(texture, engine::Rect(0.f, 0.f, s.width, s.height));
}

}  // namespace

void AvatarLoader::HttpGetImg(const std::string& url) {
    // A picture fetched before is shown at once, without a request. The key is the same address
    // under which OnHttpRequestImg stores the texture.
    engine::Texture2D* cached = engine::TextureCache::shared().textureForKey(url);
    if (cached != nullptr) {
        ShowHeadSp(FrameOf(cached));
        return;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag("get head img");
    request->setResponseCallback(this, &AvatarLoader::OnHttpRequestImg);
    engine::HttpClient::shared().send(request);
}

void AvatarLoader::OnHttpRequestImg(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
    if (response != nullptr && response->isSucceed()) {
        const std::vector<char>& body = response->getResponseData();
        engine::Image* image = engine::Image::create();
        // A successful answer can still be empty or not an image; both fall through to the default
        // head below.
        if (image != nullptr && !body.empty() && image->initWithImageData(body.data(), body.size())) {
            std::string url = response->getHttpRequest() != nullptr ? response->getHttpRequest()->getUrl() : "";
            engine::Texture2D* texture = engine::TextureCache::shared().addUIImage(image, url);
            if (texture != nullptr) {
                ShowHeadSp(FrameOf(texture));
                return;
            }
        }
        engine::log("response failed");
        engine::log("error buffer: %s", "the answer is no picture");
        // The id comes from the last DoLoad; without one it is 0, which selects head 1.
        ShowDefault(m_iPlayerId);
        return;
    }
    engine::log("response failed");
    engine::log("error buffer: %s", response != nullptr ? response->getErrorBuffer().c_str() : "no response");
    ShowDefault(m_iPlayerId);
}
