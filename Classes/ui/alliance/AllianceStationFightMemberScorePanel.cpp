/*
 * Lists the members' scores at one city, a server page at a time. Fresh takes over a reply, keeps
 * it and shows its entries; the arrows change the page number and Ask requests that page for the
 * same city, whose reply is again meant for Fresh. The list works on raw pointers into the kept
 * reply, so it has to be emptied before that reply is deleted. Build runs once, from onEnter or
 * from Fresh, whichever comes first.
 */
#include "ui/alliance/AllianceStationFightMemberScorePanel.h"

#include <string>
#include <vector>

#include "app/Globals.h"
#include "data/AllianceMgr.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "ui/alliance/AllianceDetailPanel.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/alliance/AllianceStationFightMemberScoreCellRenderer.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;
using P = AllianceStationFightMemberScorePanel;

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

}  // namespace

AllianceStationFightMemberScorePanel::~AllianceStationFightMemberScorePanel() {
    // The list is emptied first because its items point into m_pMemberRes, which the next line
    // frees.
    if (m_pScoreList != nullptr) m_pScoreList->SetData(std::vector<void*>());
    delete m_pMemberRes;
}

ICellRenderer* AllianceStationFightMemberScorePanel::Create() {
    // The page list gets this panel as its cell factory and calls here for its cells.
    return AllianceStationFightMemberScoreCellRenderer::create();
}

void AllianceStationFightMemberScorePanel::onEnter() {
    engine::Layer::onEnter();
    if (!m_bBuilt) Build();
}

void AllianceStationFightMemberScorePanel::Build() {
    // Set at once, so that the later of onEnter and Fresh does not build a second set of nodes.
    m_bBuilt = true;
    ScreenFrame* frame = ScreenFrame::create("成员赛况", engine::Vec2(793.f, 515.f));
    frame->SetOnClose(this, &P::OnClickClose);
    addChild(frame, 0);
    m_pMyScoreLabel = PlaceBoxLabel(this, "我的争夺分：0", engine::Vec2(330.f, 470.f), engine::Size(300.f, 24.f),
                                    kText.Sized(20).Color(kBlack));
    m_pScoreList = MyPageList::Create(3, 2, engine::Size(268.f, 91.f), this, true, nullptr, nullptr);
    m_pScoreList->setPosition(212.f, 150.f);
    addChild(m_pScoreList, 5);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    MyButton* left = nullptr;
    MyButton* right = nullptr;
    PageBar::AddArrows(menu, this, engine::handler(&P::OnClickLeftBtn), engine::handler(&P::OnClickRightBtn),
                       engine::Vec2(161.f, 280.5f), engine::Vec2(800.f, 280.5f), &left, &right);
    Func::AdjustPos(this, true);
}

void AllianceStationFightMemberScorePanel::OnShow() { setVisible(true); }

void AllianceStationFightMemberScorePanel::Fresh(CGAllianceStationFightMemberInfoRes* res, int stationId) {
    if (res == nullptr) return;
    // A reply may come before the panel has entered the scene; the label and list must exist by
    // then.
    if (!m_bBuilt) Build();
    // From here the panel owns the reply: the dispatcher must not delete it, and the panel does so
    // on the next Fresh or in its destructor.
    res->deleteAfterDispatch = false;
    // Same order as in the destructor: the items of the old reply leave the list before that reply
    // is deleted.
    if (m_pScoreList != nullptr) m_pScoreList->SetData(std::vector<void*>());
    // Being handed the same reply again must not free it, as it is read just below.
    if (res != m_pMemberRes) delete m_pMemberRes;
    m_pMemberRes = res;
    // The reply's own page numbers replace the ones the arrows counted, so the panel follows what
    // the server actually sent.
    m_iPage = U16(res->GetPage());
    m_iPageAll = U16(res->GetPageAll());
    m_iStationId = stationId;
    MainPanel* root = UiRoot();
    AllianceDetailPanel* window = root != nullptr ? root->GetallianceDetailPanel() : nullptr;
    std::string mine;
    // The own score comes from the alliance window, not from the reply, and reads 0 without that
    // window.
    Func::formatToE(window != nullptr ? window->getAsfMyScore(stationId) : 0, mine);
    SetText(m_pMyScoreLabel, "我的占领分：" + mine);
    std::vector<void*> items;
    // Null entries are skipped, so the list may hold fewer items than GetListLen says; a reply
    // without an array gives an empty list.
    for (int i = 0; i < res->GetListLen() && res->GetPList() != nullptr; ++i)
        if (res->GetPList()[i] != nullptr) items.push_back(res->GetPList()[i]);
    if (m_pScoreList != nullptr) m_pScoreList->SetData(items);
}

void AllianceStationFightMemberScorePanel::Ask() {
    GamePlayer* player = g_pGamePlayer;
    if (player == nullptr) return;
    CGAlliedInfoNotice* own = player->GetAllianceMgr()->GetAin();
    // Uses the page and city as they stand, so the arrows must change m_iPage before they call
    // this.
    player->reqAllianceStationFightMemberInfo(m_iPage, own != nullptr ? own->GetAlliedID() : 0, m_iStationId);
}

void AllianceStationFightMemberScorePanel::OnClickLeftBtn(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Pages count from 1, so on page 1 the tap only makes its sound.
    if (m_iPage > 1) {
        --m_iPage;
        Ask();
    }
}

void AllianceStationFightMemberScorePanel::OnClickRightBtn(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // With 3 pages, a tap on page 2 asks for page 3, and a tap on page 3 sends nothing. Before the
    // first reply sets the page count, the arrows depend on the members' initial values.
    if (m_iPage < m_iPageAll) {
        ++m_iPage;
        Ask();
    }
}

void AllianceStationFightMemberScorePanel::OnClickClose(engine::Ref*) {
    if (MainPanel* root = UiRoot()) root->OnHideASFMemberScorePanel();
}
