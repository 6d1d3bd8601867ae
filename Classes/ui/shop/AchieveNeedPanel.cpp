/*
 * Shows the price and level conditions of the six achievement stars for one train type. OnShow
 * finds the type's achievement row, then uses the row's CostGroup with each star number to find
 * the cost that fills that star's label. The labels are built once and rewritten at each show.
 */
#include "ui/shop/AchieveNeedPanel.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "app/Main.h"
#include "base/Log.h"
#include "static/StaticMgr.h"
#include "ui/MainPanel.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "zel/control/MyLabelTTF.h"

namespace {
// Only starting texts: OnShow overwrites or blanks all six labels.
const char* const kStarCaptions[6] = {"一星：", "二星：", "三星：", "四星：", "五星：", "六星："};
}

AchieveNeedPanel* AchieveNeedPanel::create() { return engine::createObject<AchieveNeedPanel>(); }

bool AchieveNeedPanel::init() {
    if (!FlyPanel::init()) return false;
    setName("AchieveNeedPanel");
    return true;
}

void AchieveNeedPanel::onEnter() {
    FlyPanel::onEnter();
    if (m_pName == nullptr) Build();
}

void AchieveNeedPanel::Build() {
    ScreenFrame* frame = ScreenFrame::create("激活条件", engine::Vec2(745.f, 500.f), ScreenFrame::kNine,
                                             engine::Size(576.f, 372.f), engine::Vec2(478.f, 480.f), 40.f);
    frame->SetOnClose(this, &AchieveNeedPanel::OnClickClose);
    addChild(frame, -1);
    m_pName = MyLabelTTF::createL("", FN_HAIBAO, 24, engine::Size(540.f, 30.f), 0, 1);
    m_pName->SetColor(engine::Color3B(0, 0, 0));
    m_pName->setPosition(480.f, 430.f);
    addChild(m_pName, 3);
    for (int k = 0; k < 6; ++k) {
        m_aStars[k] = MyLabelTTF::createL(kStarCaptions[k], FN_HAIBAO, 18, engine::Size(540.f, 50.f), 0, 1);
        m_aStars[k]->SetColor(engine::Color3B(0, 0, 0));
        // Rows go down in steps of 50, from y 390 for the first star to y 140 for the sixth.
        m_aStars[k]->setPosition(480.f, 390.f - 50.f * k);
        addChild(m_aStars[k], 3);
    }
    Func::AdjustPos(this, true);
}

void AchieveNeedPanel::OnShow(short trainType) {
    // OnShow may come before onEnter, and the labels must exist before they are written.
    if (m_pName == nullptr) Build();
    if (!IsShow()) {
        SetShow(true);
        FlyIn(1, kSideLeft);
    }
    // Goes through unsigned short so that ids above 32767 survive: 40000 arrives as -25536 and
    // becomes 40000 again.
    const int type = static_cast<unsigned short>(trainType);
    const KeyVector<StaticAchieveBean>* kv = StaticMgr::GetAchieveKv();
    StaticAchieveBean* row = kv != nullptr ? kv->Get(type) : nullptr;
    StaticTrainBean* train = StaticMgr::GetTrain(type);
    const std::string name = train != nullptr ? train->Name : "未知";
    m_pName->SetString(name.c_str());
    if (row == nullptr) engine::log("AchieveNeedPanel : no achievement row for train type %d", type);
    // Stars count from 1 in the cost lookup and from 0 in the label array.
    for (int k = 1; k <= 6; ++k) {
        StaticAchieveCostBean* cost = row != nullptr ? StaticMgr::GetAchieveCostBean(k, row->CostGroup) : nullptr;
        if (cost == nullptr) {
            // Blanked, so that a star without a cost row does not keep the text of the train shown
            // before.
            m_aStars[k - 1]->SetString("");
            continue;
        }
        char text[512];
        // A text longer than the buffer is cut off instead of running past its end.
        std::snprintf(text, sizeof text, "%d星：需拥有“%s” %d级车队 %d级车厢\n花费：%d红宝石 此机车材料x%d", k,
                      name.c_str(), cost->GroupLevel, cost->CarriageLevel, cost->CrystalPrice, cost->MaterialNum);
        m_aStars[k - 1]->SetString(text);
    }
}

void AchieveNeedPanel::OnHide() {
    SetShow(false);
    FlyOut(1, kSideRight);
}

void AchieveNeedPanel::OnClickClose(engine::Ref* /*sender*/) {
    MainPanel* root = UiRoot();
    if (root != nullptr) root->OnHideAchieveNeedPanel();
}
