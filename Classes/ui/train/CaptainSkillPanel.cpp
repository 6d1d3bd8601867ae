/*
 * Shows one driver with name, class, dream train, portrait and a paged list of skills, and starts
 * the paid changes to them. onEnter builds the widgets once; SetCaptainID stores the id and calls
 * Refresh, which fills them. The driver is kept as an id and looked up through Captain() at each
 * use, so no driver pointer is held between a question and its answer. Dream and slot requests go
 * through ConfirmStep, the rename through a message box, and each is sent from its own do-method.
 */
#include "ui/train/CaptainSkillPanel.h"

#include <cstdlib>

#include "app/Globals.h"
#include "base/Log.h"
#include "data/CaptainData.h"
#include "data/GamePlayer.h"
#include "data/PlayerScreens.h"
#include "data/TrainData.h"
#include "sprites/Sprite.h"
#include "static/StaticMgr.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/common/PageBar.h"
#include "ui/common/ScreenFrame.h"
#include "ui/common/ScreenKit.h"
#include "ui/train/CaptainCards.h"
#include "ui/train/CaptainSkillListCellRenderer.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyInput.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyMsgBox.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

// Labels sit at z 2 among their siblings.
const LabelLook kText = LabelLook().Z(2);

using P = CaptainSkillPanel;
using namespace screenkit;

const engine::Size kCell(524.f, 64.f);

// Copies kText and so must stay below it: constants of one source file are initialised from top to
// bottom.
const LabelLook kBoxLine = LabelLook(kText).Sized(18).Color(kBlack);

std::string TrainTypeName(TrainData* train) {
    // Gives an empty name when the train or its table row is missing.
    StaticTrainBean* row = train != nullptr ? train->GetStb() : nullptr;
    return row != nullptr ? row->Name : std::string();
}

}  // namespace

CaptainSkillPanel* CaptainSkillPanel::create() { return engine::createObject<CaptainSkillPanel>(); }

CaptainSkillPanel::~CaptainSkillPanel() {
    // The cells hold bare SkillData pointers. They are cleared here because the destructor body
    // runs before members such as m_skills are destroyed.
    if (m_pSkillList != nullptr) m_pSkillList->ClearCells();
    // Pays back the retain made in OnClickCaptainRename.
    if (m_pRenameInput != nullptr) m_pRenameInput->release();
}

bool CaptainSkillPanel::init() {
    if (!engine::Layer::init()) return false;
    setName("CaptainSkillPanel");
    return true;
}

// Cell factory for the page list, which is given this panel in onEnter.
ICellRenderer* CaptainSkillPanel::Create() { return CaptainSkillListCellRenderer::create(); }

void CaptainSkillPanel::onEnter() {
    engine::Layer::onEnter();
    // The list doubles as the "already built" mark, so entering the scene again adds nothing
    // twice.
    if (m_pSkillList != nullptr) return;
    if (engine::Node* bg = ScreenFrame::Picture("background.png")) {
        bg->setPosition(480.f, 330.f);
        addChild(bg, -2);
    }
    if (engine::Node* pic = ScreenFrame::Picture("pic/captain_skill_bg.png")) {
        pic->setPosition(480.f, 305.f);
        addChild(pic, -1);
    }
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 20);
    if (MyButton* close = AddTo(menu, MyButton::CIClose(this, engine::handler(&P::OnClickClose)), 793.f, 515.f))
        close->setScale(1.2f);
    if (MyButton* rename = AddTo(
            menu, MyButton::create("sold_up.png", "sold_down.png", this, engine::handler(&P::OnClickCaptainRename)),
            600.f, 425.f))
        rename->SetText("改名", FN_HAIBAO, 18, 2);
    ScreenFrame::TwoLayerTitle(this, "司机技能", engine::Vec2(478.f, 539.f), 48.f);
    PlaceLabel(this, "注：", engine::Vec2(205.f, 88.f), kText.Sized(18).Color(kBlack));
    m_pClass = PlaceBoxLabel(this, "职称", engine::Vec2(450.f, 450.f), engine::Size(100.f, 30.f), kBoxLine);
    m_pName = PlaceBoxLabel(this, "名字", engine::Vec2(522.f, 418.f), engine::Size(255.f, 30.f), kBoxLine);
    m_pDreamName = PlaceBoxLabel(this, "梦想机车", engine::Vec2(522.f, 385.f), engine::Size(252.f, 50.f), kBoxLine);
    m_pDream = AddTo(
        menu, MyButton::create("upgrade_up.png", "upgrade_down.png", this, engine::handler(&P::OnClickTrainDream)),
        700.f, 396.f);
    if (m_pDream != nullptr) m_pDream->SetText("指定\n梦想", FN_HAIBAO, 26, 2);
    // The arrows must exist before the list below is created, since it receives both pointers.
    PageBar::AddArrows(menu, this, engine::handler(&P::OnPrePage), engine::handler(&P::OnNextPage),
                       engine::Vec2(181.f, 280.5f), engine::Vec2(780.f, 280.5f), &m_pPre, &m_pNext);
    m_pAddSlot =
        AddTo(menu, MyButton::CIBRect(this, engine::handler(&P::OnClickAddSkillSlot), "扩充技能", 24), 722.f, 69.f);
    m_pSkillList = MyPageList::Create(3, 1, kCell, this, true, m_pPre, m_pNext);
    if (m_pSkillList != nullptr) {
        // Centres a page of three rows on (482, 233): 482 - 262 = 220 and 233 - 96 = 137 give its
        // lower left corner.
        m_pSkillList->setPosition(482.f - kCell.width / 2.f, 233.f - kCell.height * 1.5f);
        addChild(m_pSkillList, 5);
    }
    Func::AdjustPos(this, true);
}

CaptainData* CaptainSkillPanel::Captain() const {
    return g_pGamePlayer != nullptr ? g_pGamePlayer->getCaptainDataByCapID(m_iCaptainId) : nullptr;
}

void CaptainSkillPanel::SetCaptainID(int id) {
    // The id is narrowed to a short, so only values from -32768 to 32767 come through unchanged.
    m_iCaptainId = static_cast<short>(id);
    Refresh();
}

void CaptainSkillPanel::Refresh() {
    CaptainData* captain = Captain();
    if (captain == nullptr) return;
    const bool onTrain = captaincards::HasTrain(captain);
    // Stays enabled even for a driver without a train; OnClickTrainDream then explains why it
    // can't go on. Adding a slot is instead blocked by disabling its button.
    if (m_pDream != nullptr) m_pDream->setEnabled(true);
    if (m_pAddSlot != nullptr) m_pAddSlot->setEnabled(!onTrain);
    // Without the dream train's row the rest stays as it was.
    if (captain->getIec() == nullptr ||
        StaticMgr::GetTrain(static_cast<unsigned short>(captain->getIec()->GetDream())) == nullptr) {
        engine::log("CaptainSkillPanel : driver %d dreams of train type %d, which the data lacks", m_iCaptainId,
                    captain->getIec() != nullptr ? static_cast<int>(captain->getIec()->GetDream()) : -1);
        return;
    }
    SetText(m_pClass, captaincards::ClassName(captain));
    SetText(m_pDreamName, captaincards::DreamName(captain));
    SetText(m_pName, captaincards::OwnName(captain));
    const short looks = captain->getIec() != nullptr ? captain->getIec()->GetLooks() : 0;
    // The portrait is replaced only when the looks differ from those last shown, so a refresh
    // after another change leaves the node alone.
    if (looks != m_iShownLooks) {
        if (m_pPortrait != nullptr) m_pPortrait->removeFromParent();
        m_pPortrait = captaincards::AddPortrait(this, captain, 264.f, 410.f);
        // A portrait added after onEnter has missed the AdjustPos call there and needs its own
        // adjustment.
        if (m_pPortrait != nullptr) Func::AdjustPosChild(m_pPortrait);
        m_iShownLooks = looks;
    }
    // The list is null until onEnter has run, so a SetCaptainID before that shows no skills.
    if (m_pSkillList != nullptr) m_skills.ShowRefs(m_pSkillList, captain->getSkillVec(), true);
    if (m_pSkillList != nullptr) m_pSkillList->RefreshPageBtn();
}

// ---- buttons ----------------------------------------------------------------------------------------

void CaptainSkillPanel::OnClickClose(engine::Ref*) {
    SoundFactory::OnBtnClick();
    SoundFactory::OnClose();
    if (MainPanel* root = UiRoot()) root->OnHideCaptainSkillPanel();
}

void CaptainSkillPanel::OnPrePage(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pSkillList == nullptr) return;
    m_pSkillList->PrePage();
    m_pSkillList->RefreshPageBtn();
}

void CaptainSkillPanel::OnNextPage(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pSkillList == nullptr) return;
    m_pSkillList->NextPage();
    m_pSkillList->RefreshPageBtn();
}

void CaptainSkillPanel::OnClickCaptainRename(engine::Ref*) {
    SoundFactory::OnBtnClick();
    MyMsgBox* box = MsgBox();
    if (box == nullptr) return;
    engine::Node* content = engine::Node::create();
    MyLabelTTF* prompt =
        MyLabelTTF::createLT("请输司机名字，2~10个字符", FN_HEITI, 20, engine::Size(423.f, 22.f), 1, 1);
    if (prompt != nullptr) {
        prompt->SetColor(kBlack);
        prompt->setPosition(0.f, 40.f);
        content->addChild(prompt);
    }
    MyInput* input = MyInput::MyCreate("Arial", kBlack, 20, "", "shurukuang.jpg", true);
    if (input != nullptr) {
        input->SetDimensions(engine::Size(423.f, 22.f));
        input->SetIsName(true);
        input->SetCharLimit(10);
        input->setPosition(0.f, -20.f);
        content->addChild(input);
        // Kept past the box: "确定" closes the box before the name is read.
        input->retain();
    }
    // Only the newest input is kept: the one from an earlier opening is released before its
    // pointer is overwritten.
    if (m_pRenameInput != nullptr) m_pRenameInput->release();
    m_pRenameInput = input;
    box->YesOrNo(this, "", engine::handler(&P::DoCaptainRename), nullptr, "确定", "取消", content);
}

void CaptainSkillPanel::DoCaptainRename(engine::Ref*) {
    const std::string name = TextOf(m_pRenameInput);
    // Only the lower bound is tested here; the upper one is left to SetCharLimit(10) on the input.
    if (name.size() < 2) {
        screens::HudTxt("机车名称2~10个字符");
        return;
    }
    CaptainData* captain = Captain();
    if (g_pGamePlayer == nullptr || captain == nullptr) return;
    // A result of 0 is taken to mean that the name exists already; other results show no message.
    if (g_pGamePlayer->ReqCaptainRename(name, captaincards::IdOf(captain)) == 0)
        screens::HudTxt(Fmt("司机名称%s已存在，请重新输入", name.c_str()).c_str());
}

void CaptainSkillPanel::OnClickTrainDream(engine::Ref*) {
    SoundFactory::OnBtnClick();
    CaptainData* captain = Captain();
    if (captain == nullptr) return;
    // The dream becomes the type of the train the driver is on now, so a driver without one has
    // nothing to set.
    if (!captaincards::HasTrain(captain)) {
        Notice("只有在车上的司机才能指定梦想！");
        return;
    }
    ConfirmStep::Ask(this,
                     Fmt("是否要制定司机的梦想职业为当前所在机车？\n花费：%d红宝石\n指定梦想机车：%s", kDreamCrystals,
                         TrainTypeName(captaincards::TrainOf(captain)).c_str()),
                     &P::doTrainDream);
}

void CaptainSkillPanel::doTrainDream(engine::Ref*) {
    CaptainData* captain = Captain();
    if (g_pGamePlayer == nullptr || captain == nullptr) return;
    const CGPlayerInfoNotice* info = g_pGamePlayer->GetPlayerInfo();
    // Checked after the question, with the balance of that moment. Exactly kDreamCrystals is
    // enough, and missing player info counts as too little.
    if (info == nullptr || info->GetCrystal() < kDreamCrystals) {
        Notice("红宝石不足！");
        return;
    }
    g_pGamePlayer->reqCapCurTrainDream(captaincards::IdOf(captain));
}

int CaptainSkillPanel::AddSlotPrice(CaptainData* captain) {
    if (captain == nullptr || g_pGamePlayer == nullptr) return -1;
    const int start = captain->getScb() != nullptr ? captain->getScb()->Col2 : 0;
    // Slots are priced by how many were added beyond the starting number: three entries with a
    // start of 1 look up key 2. Without the driver's table row the start counts as 0.
    const int key = static_cast<int>(captain->getSkillVec().size()) - start;
    StaticCaptainSlotBean* row = StaticMgr::GetCaptainSlot(key);
    if (row == nullptr) return -1;
    // The sign in the table is dropped, so -30 costs 30. A real price is thus not negative, which
    // leaves -1 free to mean "no row".
    int price = std::abs(row->Price);
    // Halves and rounds down: 25 becomes 12.
    if (g_pGamePlayer->IsCapAddSkillHalf()) price >>= 1;
    return price;
}

void CaptainSkillPanel::OnClickAddSkillSlot(engine::Ref*) {
    SoundFactory::OnBtnClick();
    const int price = AddSlotPrice(Captain());
    // No price row for the next slot means no question and no request.
    if (price < 0) return;
    ConfirmStep::Ask(this, Fmt("你是否花费%d点卷扩充技能槽？", price), &P::doAddSkillSlot);
}

void CaptainSkillPanel::doAddSkillSlot(engine::Ref*) {
    CaptainData* captain = Captain();
    // Only the driver's id is sent; the price in the question is for display.
    if (g_pGamePlayer != nullptr && captain != nullptr) g_pGamePlayer->CapAddSkillSlotReq(captaincards::IdOf(captain));
}
