/*
 * Keeps the three filters of the train list as rows of a pop-up and hands them out as yes or no
 * answers. TrainListUI::RefreshList reads them whenever it builds its list; a toggle here filters
 * nothing itself but makes that list refresh, so the rows are read again.
 */
#include "ui/train/TrainListSetupPanel.h"

#include "app/Globals.h"
#include "base/Log.h"
#include "data/PlayerScreens.h"
#include "ui/common/SettingsPopup.h"
#include "ui/train/TrainListUI.h"
#include "util/SoundFactory.h"

bool TrainListSetupPanel::init() {
    if (!engine::Node::init()) return false;
    setName("TrainListSetupPanel");
    Build();
    return true;
}

void TrainListSetupPanel::onEnter() {
    engine::Node::onEnter();
    if (m_pPopup == nullptr) Build();
}

void TrainListSetupPanel::Build() {
    if (m_pPopup != nullptr) return;
    m_pPopup = SettingsPopup::create(engine::Vec2(-60.f, 128.f), engine::Vec2(22.f, 128.f), engine::Vec2(176.f, 123.f));
    // The rows must be added in the order of kStay, kRunning and kPowerOrder, since those
    // constants serve as row numbers.
    m_pPopup->AddRow("显示等待状态列车！", engine::Vec2(-113.f, 62.f), true);
    m_pPopup->AddRow("显示行走状态列车！", engine::Vec2(-113.f, 0.f), true);
    m_pPopup->AddRow("按电量排序列车！", engine::Vec2(-113.f, -62.f), false);
    m_pPopup->SetOnChange(this, &TrainListSetupPanel::OnToggleChg);
    m_pPopup->SetOnClose(this, &TrainListSetupPanel::OnClickClose);
    addChild(m_pPopup);
}

// Without a pop-up the three answers equal the values the rows are added with: both states shown,
// no order by power.
bool TrainListSetupPanel::IsStay() const { return m_pPopup == nullptr || m_pPopup->IsOn(kStay); }
bool TrainListSetupPanel::IsRunning() const { return m_pPopup == nullptr || m_pPopup->IsOn(kRunning); }
bool TrainListSetupPanel::IsPowerOrder() const { return m_pPopup != nullptr && m_pPopup->IsOn(kPowerOrder); }

void TrainListSetupPanel::SetFilters(bool stay, bool running, bool powerOrder) {
    if (m_pPopup == nullptr) return;
    m_pPopup->SetOn(kStay, stay);
    m_pPopup->SetOn(kRunning, running);
    m_pPopup->SetOn(kPowerOrder, powerOrder);
}

void TrainListSetupPanel::OnToggleChg(int /*row*/) {
    engine::log("OnToggleChg%d, %d, %d", IsRunning() ? 1 : 0, IsStay() ? 1 : 0, IsPowerOrder() ? 1 : 0);
    MainPanel* root = UiRoot();
    if (root != nullptr && root->GettrainList() != nullptr) root->GettrainList()->RefreshList();
    SoundFactory::OnBtnClick();
}

void TrainListSetupPanel::OnClickClose(engine::Ref* /*sender*/) {
    if (MainPanel* root = UiRoot()) root->OnHideTrainListSetup();
}
