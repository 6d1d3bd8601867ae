/*
 * Shows the prizes of one bracket in a framed layer with five fixed rank lines. Build makes the
 * frame, title and headings once, and SetAward then looks up a static row by star count and
 * bracket and redraws the prize lines. SetContent picks the icon and text for a line. The headings
 * and the prizes live in different nodes but share the same row positions, so they stay side by
 * side.
 */
#include "ui/compete/ToplistScoreAwardPanel.h"

#include <cstdio>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/LabelLook.h"
#include "ui/common/ScreenFrame.h"
#include "ui/compete/CompeteUi.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyLabelTTF.h"

namespace {

// Black text unless a colour is given.
const LabelLook kText = LabelLook().Color(engine::Color3B(0, 0, 0));

// Five headings for the five groups of texts that SetAward reads, in the same order.
const char* const kRowHeads[5] = {"第1名：\n-------------------", "第2名：\n-------------------",
                                  "第3名：\n-------------------", "第4~10名：\n-------------------",
                                  "第11~100名：\n-------------------"};
// Both Build and SetContent count down from here in steps of 40, so row 4 lies at 400 - 160 = 240.
// A change of step has to be made in both.
const float kRow0Y = 400.f;
const float kIconX = 330.f;

}  // namespace

ToplistScoreAwardPanel* ToplistScoreAwardPanel::create() { return engine::createObject<ToplistScoreAwardPanel>(); }

ToplistScoreAwardPanel::~ToplistScoreAwardPanel() = default;

bool ToplistScoreAwardPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("ToplistScoreAwardPanel");
    return true;
}

void ToplistScoreAwardPanel::onEnter() {
    engine::Layer::onEnter();
    Build();
}

void ToplistScoreAwardPanel::Build() {
    // The title label doubles as the built mark. onEnter and SetAward both call Build, so either
    // may come first, and without this check a second frame would be added.
    if (titleLabel != nullptr) return;
    engine::Node* content = engine::Node::create();
    addChild(content);
    ScreenFrame* frame = ScreenFrame::create("奖励包", engine::Vec2(890.f, 580.f));
    frame->SetOnClose(this, &ToplistScoreAwardPanel::OnClickClose);
    frame->SetCloseSound(false);  // the close plays the click sound alone
    content->addChild(frame, -1);
    titleLabel = PlaceBoxLabel(content, "", engine::Vec2(480.f, 460.f), engine::Size(524.f, 40.f), kText.Sized(18));
    for (int i = 0; i < 5; ++i)
        PlaceBoxLabel(content, kRowHeads[i], engine::Vec2(480.f, kRow0Y - 40.f * i), engine::Size(524.f, 40.f),
                      kText.Sized(18));
    // Prize lines get a node of their own so that SetAward can clear them and leave the headings
    // in place.
    contentNode = engine::Node::create();
    content->addChild(contentNode, 2);
    Func::AdjustPos(content, false);
}

void ToplistScoreAwardPanel::SetAward(int stars, int bracket) {
    Build();
    // Cleared before the lookup, so a bracket without a row does not keep the prizes of the last
    // one.
    contentNode->removeAllChildrenWithCleanup(true);
    char key[32];
    // Stars 3 and bracket 1 give "3_1", which has to match the table key exactly.
    std::snprintf(key, sizeof key, "%d_%d", stars, bracket);
    const StaticToplistScoreAwardBean* row = nullptr;
    if (const auto* rows = StaticMgr::GetToplistScoreAwardMap()) {
        auto it = rows->find(key);
        if (it != rows->end()) row = it->second;
    }
    if (row == nullptr) {
        // No row for the bracket: empty lines.
        engine::log("ToplistScoreAwardPanel : no award row %s", key);
        titleLabel->SetString("");
        return;
    }
    for (int i = 0; i < 5; ++i) {
        const int at = 2 + 4 * i;
        SetContent(i, row->Texts[at], row->Texts[at + 1], row->Texts[at + 2], row->Texts[at + 3]);
    }
    char title[256];
    std::snprintf(title, sizeof title, "%d星城市里繁荣度%s的玩家排名奖励（%s）：", row->Col0, row->Texts[0].c_str(),
                  row->Texts[1].c_str());
    titleLabel->SetString(title);
}

void ToplistScoreAwardPanel::SetContent(int i, const std::string& part, const std::string& points,
                                        const std::string& gold, const std::string& experience) {
    // This method is public and may be called before Build has made the node.
    if (contentNode == nullptr) return;
    const float y = kRow0Y - 40.f * i;
    auto line = [this, y](const char* icon, float scale, const std::string& text, const engine::Color3B& colour,
                          float dx) {
        if (engine::Sprite* s = compete::Picture(contentNode, icon, engine::Vec2(kIconX + dx, y))) s->setScale(scale);
        PlaceBoxLabel(contentNode, text, engine::Vec2(kIconX + dx + 220.f, y), engine::Size(400.f, 40.f),
                      kText.Sized(18).Color(colour));
    };
    // Points and gold are the one pair that can share a line: the points icon goes to x 330 and
    // the gold icon to 430. A part hides the other three, experience needs the others empty, and
    // four empty texts draw nothing.
    if (!part.empty()) {
        line("trainpart_icon.png", 1.f, part, engine::Color3B(255, 153, 102), 0.f);
    } else if (!points.empty()) {
        line("diangjuanicon.png", 0.83f, points, engine::Color3B(101, 255, 255), 0.f);
        if (!gold.empty()) line("jingbidonghua.png", 0.83f, gold, engine::Color3B(255, 255, 0), 100.f);
    } else if (!gold.empty()) {
        line("jingbidonghua.png", 0.83f, gold, engine::Color3B(255, 255, 0), 0.f);
    } else if (!experience.empty()) {
        line("experience_star.png", 0.6f, experience, engine::Color3B(255, 255, 255), 0.f);
    }
}

void ToplistScoreAwardPanel::OnClickClose(engine::Ref* /*sender*/) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideToplistScoreAward();
}
