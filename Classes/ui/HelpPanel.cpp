/*
 * Builds the help screen on first entry to the scene and lets the player page through a fixed
 * table of texts. All three pages share one pair of labels: the arrow handlers move m_iPage within
 * the table and then call freshLabel, which reads both columns through PageText and rewrites the
 * labels. Closing is handed to the UI root, so the panel never removes itself.
 */
#include "ui/HelpPanel.h"

#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "app/MyDownLoader.h"
#include "app/MyGate.h"
#include "sprites/Sprite.h"
#include "ui/MainPanel.h"
#include "ui/PageTitle.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

// Left and right column of each page.
const char* const kPagesText[HelpPanel::kPages][2] = {
    {"1、功能解锁等级\n仓库：2级开启\n日常任务：10级后第二天开启\n联盟：10级开启\n公告：10级开启\n天梯赛：10级开启\n"
     "排行榜：10级开启\n宝箱：90级开启\n声望：90级开启\n声望商店：90级开启\n中亚、欧洲、北非：60级开启\n日韩、美洲：90级开启",
     "2、新手攻略\n尽量跟随主线任务走\n火车路线的选择，尽量找最远的车站\n不要错过每天的免费点卷\n"
     "减少切换城市的次数，防止切换后刷新出的免费点卷浪费\n不需要的城市可以卖掉，只保留最优路线所必须的车站\n完成每日任务\n"
     "不要放过活动期间的声望旅客\n加入联盟5天内不会产生联盟贡献"},
    {"3、宝箱产出地及对应零件产出：\n白色宝箱-华盛顿-车厢\n黑色宝箱-费城-底盘\n紫色宝箱-吉达-车头\n红色宝箱-阿尔及尔-图纸\n"
     "产出零件可组装成日本国铁机器猫电力机车客货型，甲铁城客货型，HXN5内燃机车客货型，庞巴迪TALENT客货型\n"
     "每个城市每天产出50个宝箱\n\n4、声望旅客刷新城市：\n洛杉矶、纽约、东京、新德里、巴黎、安克雷奇、北京、夏威夷\n"
     "每个城市每天产出50个声望旅客，声望可以在声望商店进行兑换，活动期间还会有额外点卷和红宝石产出。",
     "5、天梯赛\n每周二停赛。随机分配一个同等阶的对手，根据当天的利润，多的一方获胜，胜利获得3积分，达到12分则晋级下一等阶，"
     "不足9分则降低一阶。\n\n6、积分赛\n玩家报名参加天梯赛后，按照天梯等阶，每天胜利获得对应积分，失败和平局不获得。"
     "达到对应积分后则获得对应机车奖励。"},
    {"7、联盟淘汰赛\n淘汰赛每两周进行一轮，按照比赛时间进行，随机分配两个有比赛资格的联盟联盟比赛。"
     "联盟长使用联盟贡献分下注，下注后无论胜负联盟分数都减少，会影响联盟赛排名。"
     "胜利后获得的可分配奖励，需要联盟长在联盟首页的内部管理界面手动发放，只保留3天。每周五休赛。\n\n8、黑市\n"
     "黑市每天刷新固定数量的机车，每天的价格和机车种类都不同，每七天一个循环。",
     ""},
};

}  // namespace

HelpPanel* HelpPanel::create() { return engine::createObject<HelpPanel>(); }

// The table has no bounds checks of its own, so they sit here. An index outside it gives an empty
// string, not null, and the result can go straight into a label.
const char* HelpPanel::PageText(int page, int column) {
    if (page < 0 || page >= kPages || column < 0 || column > 1) return "";
    return kPagesText[page][column];
}

// A node can enter the scene more than once, so m_bBuilt keeps a second entry from adding every
// child again.
void HelpPanel::onEnter() {
    engine::Layer::onEnter();
    if (!m_bBuilt) {
        m_bBuilt = true;
        Build();
    }
}

void HelpPanel::Build() {
    setName("HelpPanel");
    // Without a main object or its downloader the picture is loaded directly by the engine; with
    // neither sprite the page is built without a background.
    MyDownLoader* mdl = g_pMain != nullptr ? g_pMain->GetMdl() : nullptr;
    engine::Sprite* bg = mdl != nullptr ? mdl->CreateMdlSprite("pic/bigbackground.png")
                                        : engine::Sprite::create("pic/bigbackground.png");
    if (bg != nullptr) {
        bg->setPosition(480.f, 330.f);
        addChild(bg, 0);
    }
    MyButton* close = MyButton::CIClose(this, engine::handler(&HelpPanel::OnClickClose));
    close->setPosition(929.f, 541.f);
    close->setScale(1.2f);
    PageTitle::Add(this, "帮助", engine::Vec2(478.f, 539.f), 5);
    const std::string service = std::string("客服QQ：") + PageTitle::ServiceContact();
    m_pService = MyLabelTTF::createL(service.c_str(), FN_HEITI, 18, engine::Size(225.f, 30.f), 0, 1);
    m_pService->SetColor(engine::Color3B(0, 0, 0));
    m_pService->setPosition(230.f, 60.f);
    // Decided once while building: a later change of showQQ does not reach a panel that is already
    // built.
    m_pService->setVisible(MyGate::Shared()->GetCgb().showQQ == 1);
    addChild(m_pService, 5);
    m_pLeft = MyButton::create("arrow2_up.png", "arrow2_down.png", this, engine::handler(&HelpPanel::OnClickLeftBtn));
    m_pLeft->setPosition(50.f, 320.f);
    m_pRight = MyButton::create("arrow2_up.png", "arrow2_down.png", this, engine::handler(&HelpPanel::OnClickRightBtn));
    m_pRight->setPosition(910.f, 320.f);
    // Both arrows use the same pictures; half a turn makes this one point the other way.
    m_pRight->setRotation(180.f);
    // Both columns start empty, because freshLabel fills them at the end of Build.
    m_pLeftText = MyLabelTTF::createLT("", FN_HEITI, 18, engine::Size(350.f, 320.f), 0, 0);
    m_pRightText = MyLabelTTF::createLT("", FN_HEITI, 18, engine::Size(350.f, 320.f), 0, 0);
    m_pLeftText->SetColor(engine::Color3B(0, 0, 0));
    m_pRightText->SetColor(engine::Color3B(0, 0, 0));
    m_pLeftText->setPosition(280.f, 280.f);
    m_pRightText->setPosition(700.f, 280.f);
    addChild(m_pLeftText, 5);
    addChild(m_pRightText, 5);
    MyMenu* menu = MyMenu::create({close, m_pLeft, m_pRight});
    // With the menu at the origin, the button positions above read as panel coordinates.
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    freshLabel();
    Func::AdjustPos(this, true);
}

// The null checks allow a call before Build has made the labels.
void HelpPanel::freshLabel() {
    if (m_pLeftText != nullptr) m_pLeftText->SetString(PageText(m_iPage, 0));
    if (m_pRightText != nullptr) m_pRightText->SetString(PageText(m_iPage, 1));
}

// Nothing after the root's call uses a member, so the order holds even if hiding releases the
// panel.
void HelpPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideHelpPanel();
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
}

// Paging stops at the first page and does not wrap round; the click still sounds there.
void HelpPanel::OnClickLeftBtn(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_iPage <= 0) return;
    --m_iPage;
    freshLabel();
}

// The last index is kPages - 1, so with three pages a click on page 2 changes nothing.
void HelpPanel::OnClickRightBtn(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_iPage >= kPages - 1) return;
    ++m_iPage;
    freshLabel();
}
