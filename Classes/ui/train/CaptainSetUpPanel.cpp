/*
 * Keeps two ticks in a settings pop-up that filter the drivers shown by the garage panel. IsFree
 * and OnTheTrain read the ticks straight from the pop-up, so there is no second copy to keep in
 * step. A change arrives in OnToggleChg, which has the garage panel refresh.
 */
#include "ui/train/CaptainSetUpPanel.h"

#include "app/Globals.h"
#include "base/Log.h"
#include "data/PlayerScreens.h"
#include "ui/common/SettingsPopup.h"
#include "ui/train/CaptainGaragePanel.h"

namespace {
// Row numbers for IsOn; they must follow the order of the AddRow calls in init.
enum { kRowFree = 0, kRowOnTrain = 1 };
}

CaptainSetUpPanel* CaptainSetUpPanel::create() { return engine::createObject<CaptainSetUpPanel>(); }

bool CaptainSetUpPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("CaptainSetUpPanel");
    m_pPopup = SettingsPopup::create(engine::Vec2(-60.f, 128.f), engine::Vec2(22.f, 128.f), engine::Vec2(176.f, 123.f));
    if (m_pPopup == nullptr) return false;
    m_pPopup->SetOnClose(this, &CaptainSetUpPanel::OnClickClose);
    m_pPopup->AddRow("显示空闲司机！", engine::Vec2(-113.f, -7.f), true, 146.f);
    m_pPopup->AddRow("显示车上司机！", engine::Vec2(-113.f, 62.f), true, 146.f);
    m_pPopup->SetOnChange(this, &CaptainSetUpPanel::OnToggleChg);
    addChild(m_pPopup);
    return true;
}

// Without the pop-up both filters count as on.
bool CaptainSetUpPanel::IsFree() const { return m_pPopup == nullptr || m_pPopup->IsOn(kRowFree); }
bool CaptainSetUpPanel::OnTheTrain() const { return m_pPopup == nullptr || m_pPopup->IsOn(kRowOnTrain); }

void CaptainSetUpPanel::OnToggleChg(int) {
    engine::log("OnToggleChg%d, %d", IsFree() ? 1 : 0, OnTheTrain() ? 1 : 0);
    MainPanel* root = UiRoot();
    if (CaptainGaragePanel* depot = root != nullptr ? root->GetCaptainGaragePanel() : nullptr) depot->Fresh();
}

void CaptainSetUpPanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideCaptainSetUpPanel();
}
