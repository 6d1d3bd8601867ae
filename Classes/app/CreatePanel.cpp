/*
 * Builds the whole province choice up front as two layers, the cards and the confirmation, and
 * then only switches which of them is visible. OnShow feeds the province rows to the page list, a
 * tapped card calls OnCreateRole, and OnClickOk passes the stored id to Main. The confirmation
 * menu's enabled state doubles as the record of a request in progress: OnClickOk turns it off and
 * OnLoginFailed turns it on again. Layout is in 960 x 640 coordinates, and init scales and centres
 * the panel on the real screen.
 */
#include "app/CreatePanel.h"

#include <algorithm>
#include <cstdio>

#include "app/CreateCellRenderer.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "base/Log.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"
#include "sprites/TextureCache.h"
#include "static/StaticMgr.h"
#include "util/ScreenGlobals.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMaskLayer.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"

namespace {

const char* const kSheet = "ui/rgba8888_create_01.plist";
const char* const kSheetPicture = "ui/rgba8888_create_01.png";
const float kSlideSeconds = 0.6f;

}  // namespace

CreatePanel* CreatePanel::create() { return engine::createObject<CreatePanel>(); }

bool CreatePanel::init() {
    if (!engine::Layer::init()) return false;
    // This is a default of the shared texture cache, so it has to be set before the sheet's
    // picture is loaded.
    engine::TextureCache::shared().setDefaultPixelFormat(engine::PixelFormat::RGBA8888);
    engine::SpriteFrameCache::shared().addSpriteFramesWithFile(MyDownLoader::ResolvePath(kSheet),
                                                               MyDownLoader::ResolvePath(kSheetPicture));

    m_pGround = engine::Sprite::createWithSpriteFrameName("dengluditu.png");
    m_pGround->setPosition(480.f, 320.f);
    addChild(m_pGround, 1);

    // The cards, above the screen until they slide in.
    m_pChoice = engine::Layer::create();
    m_pChoice->setContentSize(engine::Size(960.f, 640.f));
    m_pChoice->setPosition(0.f, 640.f);
    addChild(m_pChoice, 5);
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName("selectbackground.png");
    back->setPosition(480.f, 320.f);
    m_pChoice->addChild(back, 1);
    MyButton* pre = MyButton::create("create_pagectrl.png", "create_pagectrl.png", this,
                                     engine::handler(&CreatePanel::OnPrePage));
    MyButton* next = MyButton::create("create_pagectrl.png", "create_pagectrl.png", this,
                                      engine::handler(&CreatePanel::OnNextPage));
    m_pPreButton = pre;
    m_pNextButton = next;
    pre->setPosition(50.f, 291.5f);
    next->setPosition(925.f, 291.5f);
    // Both arrows use the same picture; the negative x scale mirrors it for the next page.
    next->setScaleX(-1.f);
    m_pPageMenu = MyMenu::create({pre, next});
    m_pPageMenu->setPosition(0.f, 0.f);
    m_pChoice->addChild(m_pPageMenu, 1);
    // The panel passes itself as the cell creator, so the cards come from its Create(). Each page
    // has 2 x 2 cells of 344 x 196.
    m_pPageList = MyPageList::Create(2, 2, engine::Size(344.f, 196.f), this, true, pre, next);
    // The grid is centred on its position.
    m_pPageList->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_pPageList->setPosition(480.f, 260.f);
    m_pChoice->addChild(m_pPageList, 10);

    // The confirmation, over a dimmed screen.
    m_pConfirm = engine::Layer::create();
    m_pConfirm->setVisible(false);
    addChild(m_pConfirm, 10);
    MyMaskLayer* mask = MyMaskLayer::create(engine::Color4B(0, 0, 0, 128), SCR_W, SCR_H);
    if (mask != nullptr) {
        // The mask has the size of the screen but sits in the 960 x 640 layout, so it is shifted
        // to share the layout's centre. With SCR_W 1136 and SCR_W2 568, x is -88.
        mask->setPosition(480.f - SCR_W2, 320.f - SCR_H2);
        m_pConfirm->addChild(mask);
    }
    // The picture may come through the downloader when there is one. If neither way yields a
    // sprite, the confirmation works without it.
    MyDownLoader* mdl = g_pMain != nullptr ? g_pMain->GetMdl() : nullptr;
    engine::Sprite* picture = mdl != nullptr ? mdl->CreateMdlSprite("pic/open_station_ui.png")
                                             : engine::Sprite::create("pic/open_station_ui.png");
    if (picture != nullptr) {
        picture->setPosition(480.f, 330.f);
        m_pConfirm->addChild(picture, 0);
    }
    MyButton* ok = MyButton::CIBRect(this, engine::handler(&CreatePanel::OnClickOk), "确定", 24);
    MyButton* cancel = MyButton::CIBRect(this, engine::handler(&CreatePanel::OnClickCancel), "更换", 24);
    m_pOk = ok;
    m_pCancel = cancel;
    ok->setPosition(390.f, 86.f);
    ok->setScale(1.5f);
    cancel->setPosition(580.f, 86.f);
    cancel->setScale(1.5f);
    m_pConfirmMenu = MyMenu::create({ok, cancel});
    m_pConfirmMenu->setPosition(0.f, 0.f);
    m_pConfirm->addChild(m_pConfirmMenu, 1);
    m_pLabel = MyLabelTTF::create("从黑龙江起家！", FN_HAIBAO, 32);
    m_pLabel->setPosition(500.f, 178.f);
    m_pConfirm->addChild(m_pLabel, 2);

    setPosition(SCR_W2 - 480.f, SCR_H2 - 320.f);
    // The smaller ratio fits the layout on both axes, and 1.08 then enlarges it by 8 %. A 1136 x
    // 640 screen gives min(1.183, 1) * 1.08 = 1.08.
    const float scale = std::min(SCR_W / 960.f, SCR_H / 640.f) * 1.08f;
    setScale(scale);
    // The scale keeps the 3:2 layout whole, so a wider or taller screen
    // would show bands beside the ground picture: the ground alone grows to
    // cover the screen.
    // Where its centre lands on the screen (Main stands at the origin).
    const engine::Size ground = m_pGround->getContentSize();
    // This has to follow setPosition and setScale, because the transform depends on both.
    const engine::Vec2 centre = nodeToParentTransform().apply(m_pGround->getPosition());
    // The farther screen edge counts, so the ground reaches both sides even when its centre is off
    // the middle.
    const float halfW = std::max(centre.x, SCR_W - centre.x) + 1.f;  // a pixel to spare for rounding
    const float halfH = std::max(centre.y, SCR_H - centre.y) + 1.f;
    // The panel's scale multiplies the ground's own, hence the division by it. With a centre at
    // 568 on a screen 1136 wide, a ground 960 wide and scale 1.08, the width needs 2 * 569 /
    // 1036.8, about 1.098. The 1 in the list keeps the ground from shrinking.
    if (ground.width > 0.f && ground.height > 0.f && scale > 0.f)
        m_pGround->setScale(std::max({1.f, 2.f * halfW / (ground.width * scale), 2.f * halfH / (ground.height * scale)}));
    return true;
}

void CreatePanel::onEnter() {
    engine::Layer::onEnter();
    // Each entry restarts the slide from the top.
    m_fElapsed = 0;
    m_bSliding = true;
    scheduleUpdate();
}

void CreatePanel::onExit() {
    engine::Layer::onExit();
    // The sheet and its picture are released under the same resolved paths that init loaded them
    // with.
    engine::SpriteFrameCache::shared().removeSpriteFramesFromFile(MyDownLoader::ResolvePath(kSheet));
    engine::TextureCache::shared().removeTextureForKey(MyDownLoader::ResolvePath(kSheetPicture));
}

void CreatePanel::update(float dt) {
    if (!m_bSliding) return;
    m_fElapsed += dt;
    if (m_fElapsed < kSlideSeconds) {
        // Linear from SCR_H down to 0: with SCR_H 640, 0.15 s gives 640 - 160 = 480.
        m_pChoice->setPositionY(SCR_H - SCR_H * m_fElapsed / kSlideSeconds);
        return;
    }
    // The last frame usually oversteps the time, so the end position is set exactly before the
    // updates stop.
    m_pChoice->setPositionY(0.f);
    m_bSliding = false;
    unscheduleUpdate();
}

void CreatePanel::OnShow() {
    std::vector<void*> items;
    // The rows stay the property of StaticMgr and travel as void pointers, which
    // CreateCellRenderer::SetData casts back to StaticProvinceBean. Without a province table the
    // list gets no items.
    if (const KeyVector<StaticProvinceBean>* provinces = StaticMgr::GetProvinceVec()) {
        for (StaticProvinceBean* row : provinces->GetVec()) items.push_back(row);
    }
    m_pPageList->SetData(items);
}

ICellRenderer* CreatePanel::Create() { return CreateCellRenderer::create(); }

void CreatePanel::OnPrePage(engine::Ref* /*sender*/) {
    m_pPageList->PrePage();
    SoundFactory::OnBtnClick();
}

void CreatePanel::OnNextPage(engine::Ref* /*sender*/) {
    m_pPageList->NextPage();
    SoundFactory::OnBtnClick();
}

void CreatePanel::OnCreateRole(int provinceId) {
    m_iProvince = provinceId;
    // An id without a row leaves the name in the label empty.
    const StaticProvinceBean* province = StaticMgr::GetProvince(provinceId);
    char text[256];
    std::snprintf(text, sizeof text, "从%s起家！", province != nullptr ? province->Name.c_str() : "");
    m_pLabel->SetString(text);
    m_pChoice->setVisible(false);
    m_pConfirm->setVisible(true);
}

void CreatePanel::OnClickOk(engine::Ref* /*sender*/) {
    // A disabled menu means that a request is already out, so a second tap sends nothing.
    if (!m_pConfirmMenu->isEnabled()) return;
    if (g_pMain != nullptr) g_pMain->LoginToGame(m_iProvince);
    m_pLabel->SetString("公司创建中……");
    SetConfirmEnabled(false);
}

void CreatePanel::SetConfirmEnabled(bool enabled) {
    m_pConfirmMenu->setEnabled(enabled);
    // The buttons themselves too, so that they show greyed while the
    // company is being created.
    m_pOk->setEnabled(enabled);
    m_pCancel->setEnabled(enabled);
}

void CreatePanel::OnClickCancel(engine::Ref* /*sender*/) {
    m_pChoice->setVisible(true);
    m_pConfirm->setVisible(false);
}

void CreatePanel::OnLoginFailed() {
    // An enabled menu means no request is out, so losing the connection while the player is still
    // browsing leaves the screen as it is.
    if (m_pConfirmMenu->isEnabled()) return;
    engine::log("CreatePanel : the company was not created, choose again");
    SetConfirmEnabled(true);
    OnClickCancel(nullptr);
}
