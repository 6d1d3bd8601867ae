#include "ui/alliance/AllianceReawardPanel.h"

#include "ui/alliance/AllianceScreens.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"

using namespace alliancescreens;

RulePopup* AllianceReawardPanel::Make() {
    RulePopup* popup = RulePopup::create("联盟奖品", engine::Vec2(793.f, 515.f));
    for (const char* pic : {"pic/lianmengjiangli01.png", "pic/lianmengjiangli02.png", "pic/lianmengjiangli03.png"})
        popup->AddPicture(pic, engine::Vec2(480.f, 300.f));
    AddText(popup, "注：", FN_HAIBAO, 18, 700.f, 130.f, kBlack);
    AddText(popup, "\t整车及稀有部件奖励需要联盟长手动发放给成员。", FN_HEITI, 18, 840.f, 110.f, kBlack,
            engine::Size(239.f, 70.f));
    return popup;
}

void AllianceReawardPanel::Built() {
    // Both arrows take taps until the first one sets them by the page.
    if (m_pPopup->GetPre() != nullptr) m_pPopup->GetPre()->setEnabled(true);
    if (m_pPopup->GetNext() != nullptr) m_pPopup->GetNext()->setEnabled(true);
}
