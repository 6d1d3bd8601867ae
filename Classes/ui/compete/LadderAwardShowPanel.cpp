/*
 * Builds a static reward board the first time the layer enters the scene. onEnter lays a frame,
 * notes and a background picture under one content node, then decorates the picture from two
 * parallel tables: the local kAwards for the texts and the shared _cpHeadPos for the places.
 * Nothing is read from the player's state, so nothing needs refreshing. Closing goes through
 * MainPanel, which does the hiding.
 */
#include "ui/compete/LadderAwardShowPanel.h"

#include "app/Globals.h"
#include "app/Main.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "ui/compete/LadderMatchMain.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

struct ClassAward_t {
    const char* vouchers;
    const char* experience;  // null: none
};
// Row i goes with _cpHeadPos[i], so the order of the rows decides which place gets which award. A
// null experience leaves out both the star and its text; only rows 7 to 9 carry one.
const ClassAward_t kAwards[10] = {
    {"点卷×16", nullptr}, {"点卷×20", nullptr}, {"点卷×24", nullptr}, {"点卷×28", nullptr},  {"点卷×33", nullptr},
    {"点卷×40", nullptr}, {"点卷×48", nullptr}, {"点卷×60", "+10000"}, {"点卷×70", "+20000"}, {"点卷×80", "+40000"},
};

}  // namespace

LadderAwardShowPanel* LadderAwardShowPanel::create() { return engine::createObject<LadderAwardShowPanel>(); }

LadderAwardShowPanel::~LadderAwardShowPanel() = default;

bool LadderAwardShowPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("LadderAwardShowPanel");
    return true;
}

void LadderAwardShowPanel::onEnter() {
    engine::Layer::onEnter();
    // The layer may enter the scene more than once; without this flag a second entry would add the
    // whole board again.
    if (m_bBuilt) return;
    m_bBuilt = true;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("天梯赛周奖励", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &LadderAwardShowPanel::OnClickClose);
    frame->SetCloseSound(false);  // the close plays the click sound alone
    content->addChild(frame, -1);
    engine::Sprite* picture = compete::Picture(content, "match_bg.png", engine::Vec2(430.f, 300.f));
    PlaceLabel(content, "注：", engine::Vec2(110.f, 490.f), kText.Sized(18));
    PlaceBoxLabel(content, "\t每日天梯赛胜利方可获得3点卷奖励！", engine::Vec2(250.f, 480.f), engine::Size(239.f, 70.f),
                  kText.Sized(18));
    if (MyLabelTTF* l = PlaceLabel(content, "各阶梯周奖励示意图", engine::Vec2(480.f, 440.f),
                                   kText.Sized(30).Color(engine::Color3B(255, 255, 255))))
        l->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
    PlaceLabel(content, "每周2零点天梯赛结束后，参与者将根据其阶梯数，发放各阶梯周奖励！", engine::Vec2(480.f, 130.f),
               kText.Sized(18).Color(engine::Color3B(255, 0, 0)));
    PlaceLabel(content, "2-8阶，阶数越高！越高几率获得：红旗涂装版和谐3型动车组零件×1", engine::Vec2(480.f, 105.f),
               kText.Sized(16));
    PlaceLabel(content, "9阶有几率获得：寰宇之星零件×1", engine::Vec2(480.f, 85.f), kText.Sized(16));
    PlaceLabel(content, "10阶段必获得：寰宇之星零件×1", engine::Vec2(480.f, 65.f), kText.Sized(16));
    // The awards are children of the picture, so their coordinates are relative to it, and without
    // a picture they are left out.
    if (picture != nullptr) {
        for (int i = 0; i < 10; ++i) {
            const LadderHeadPos_t& at = _cpHeadPos[i];
            // Everything at one place is stacked from this point, 40 above the head position. For
            // a head at y = 100 the voucher picture is at 140, its text at 120, the experience
            // text at 150 and the star at 170.
            const engine::Vec2 p(at.x, at.y + 40.f);
            if (engine::Sprite* v = compete::Picture(picture, "diangjuandonghua.png", p, 20)) v->setScale(0.9f);
            PlaceLabel(picture, kAwards[i].vouchers, engine::Vec2(p.x, p.y - 20.f), kText.Sized(12));
            if (kAwards[i].experience != nullptr) {
                compete::Picture(picture, "experience_star.png", engine::Vec2(p.x, p.y + 30.f), 20);
                PlaceLabel(picture, kAwards[i].experience, engine::Vec2(p.x, p.y + 10.f), kText.Sized(12));
            }
        }
    }
    Func::AdjustPos(content, false);
}

void LadderAwardShowPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    // The layer does not remove itself; without a MainPanel the click makes its sound and nothing
    // else happens.
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideLadderAward();
}
