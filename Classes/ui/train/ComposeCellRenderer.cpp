/*
 * Shows one train type in the workshop and offers to assemble it or to fill up its missing part
 * kinds. SetData reads the four held counts and from them decides which buttons appear and which
 * are enabled. Assembling hands over to the number input panel, while filling up asks for a
 * confirmation that quotes the price and then sends the type id through the player object. The
 * handlers depend on m_pData, which is null on an empty card.
 */
#include "ui/train/ComposeCellRenderer.h"

#include <cstdio>
#include <string>

#include "app/Globals.h"
#include "data/GamePlayer.h"
#include "data/PartData.h"
#include "data/PlayerScreens.h"
#include "data/TrainInstallData.h"
#include "static/StaticBeans.h"
#include "ui/InputNumPanel.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/train/AssemblePanel.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/control/MyPageList.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using C = ComposeCellRenderer;

// Held counts in the card's order: head, body, engine, blueprint.
void Counts(const TrainInstallData* d, int out[4]) {
    // The order matters to SetData, which passes the array on to PartCounts as it stands.
    out[0] = d->GetCurHeadPartDataNum();
    out[1] = d->GetCurBodyPartDataNum();
    out[2] = d->GetCurEnginePartDataNum();
    out[3] = d->GetCurBlueprintsPartDataNum();
}

MyButton* CardButton(MyMenu* menu, const char* up, const char* down, engine::Ref* target, engine::MenuHandler h,
                     const char* text, int size, float x, float y) {
    MyButton* b = MyButton::create(up, down, target, h);
    if (b == nullptr) return nullptr;
    b->SetText(text, FN_HAIBAO, size, 2);
    b->setPosition(x, y);
    menu->addChild(b);
    return b;
}

}  // namespace

ComposeCellRenderer* ComposeCellRenderer::create() { return engine::createObject<ComposeCellRenderer>(); }

int ComposeCellRenderer::MissingKinds(const TrainInstallData* data) {
    // A result of 0 has two meanings: all kinds are held, or the type does not allow the fill-up.
    // Callers that need to know whether everything is held must look at the counts.
    if (data == nullptr || data->GetStb() == nullptr || data->GetStb()->CanFillPart != 1) return 0;
    int counts[4];
    Counts(data, counts);
    int held = 0;
    // Kinds are counted, not pieces: counts of 3, 0, 1, 0 make 2 held and a result of 2.
    for (int c : counts) held += c > 0 ? 1 : 0;
    return 4 - held;
}

int ComposeCellRenderer::TypeId() const {
    return m_pData != nullptr && m_pData->GetStb() != nullptr ? m_pData->GetStb()->TrainTypeID : 0;
}

void ComposeCellRenderer::SetData(int index, void* item) {
    (void)index;
    m_pData = static_cast<TrainInstallData*>(item);
    // The buttons of the previous item are forgotten first, so that an empty card reports none.
    m_pAssemble = m_pFill = m_pGemFill = nullptr;
    CardChrome::Begin(this);
    const StaticTrainBean* row = m_pData != nullptr ? m_pData->GetStb() : nullptr;
    if (row == nullptr) {
        // An item without its static row is treated as no item, which lets the click handlers test
        // m_pData alone.
        m_pData = nullptr;
        CardChrome::Empty(this);
        return;
    }
    CardChrome::Background(this, this, &C::OnClickThis);
    MyLabelTTF* name = MyLabelTTF::createL(row->Name.c_str(), FN_HEITI, 18, engine::Size(180.f, 18.f), 0, 1);
    name->SetColor(engine::Color3B(0, 0, 0));
    name->setPosition(-40.f, -35.f);
    addChild(name, 5);

    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pAssemble = CardButton(menu, "sold_up.png", "sold_down.png", this, engine::handler(&C::OnAssemble), "组装", 24,
                             91.f, -47.f);
    m_pFill = CardButton(menu, "restart_up.png", "restart_down.png", this, engine::handler(&C::OnClickAddPart),
                         "补齐", 24, 91.f, -5.f);
    // Both fill buttons share one place and one handler. They start hidden and disabled, and the
    // code below reveals at most one of them.
    m_pGemFill = CardButton(menu, "sold_up.png", "sold_down.png", this, engine::handler(&C::OnClickAddPart),
                            "宝石补齐", 18, 91.f, -5.f);
    for (MyButton* b : {m_pFill, m_pGemFill}) {
        if (b == nullptr) continue;
        b->setVisible(false);
        b->setEnabled(false);
    }
    CardChrome::TrainIcon(this, row->TrainTypeID, 0.f, -25.f);
    int counts[4];
    Counts(m_pData, counts);
    CardChrome::PartCounts(this, counts, -25.f, 60.f, false, 17.f);  // the blueprints' line at y 1

    const int missing = MissingKinds(m_pData);
    const CGPlayerInfoNotice* info = g_pGamePlayer != nullptr ? g_pGamePlayer->GetPlayerInfo() : nullptr;
    // With three or four kinds missing, or without player info, neither button appears. Counts of
    // 0, 0, 1, 0 give 3 missing, so that card offers no fill-up.
    if ((missing == 1 || missing == 2) && info != nullptr) {
        const double now = static_cast<double>(Func::GetServerTm());
        // Both ends of the gem period are exclusive. Inside it the crystal button stays hidden and
        // the cooldown is not looked at.
        if (now > info->GetGemFillPartStartTm() && now < info->GetGemFillPartEndTm()) {
            if (m_pGemFill != nullptr) {
                m_pGemFill->setVisible(true);
                // A type with no gem price still shows the button in the gem period, but greyed
                // out.
                m_pGemFill->setEnabled(row->FillPartGem > 0);
            }
        } else if (m_pFill != nullptr) {
            m_pFill->setVisible(true);
            // During the cooldown the button is visible but disabled. The card does not watch the
            // clock, so it becomes usable only when SetData runs after that time.
            m_pFill->setEnabled(now > info->GetFillPartTime());
        }
    }
    if (m_pAssemble != nullptr) {
        bool all = true;
        // The counts are tested directly, since MissingKinds also gives 0 for a type that lacks
        // parts but cannot be filled up.
        for (int c : counts) all = all && c > 0;
        m_pAssemble->setEnabled(all);
    }
}

void ComposeCellRenderer::OnClickThis(engine::Ref*) {
    MainPanel* root = UiRoot();
    AssemblePanel* workshop = root != nullptr ? root->GetassemblePanel() : nullptr;
    if (workshop == nullptr || m_pData == nullptr) return;
    // The card's place relative to the list centre.
    const engine::Vec2 at = getParent() != nullptr ? getPosition() : engine::Vec2();
    workshop->ShowTrainPropInfo(m_pData->GetStb(), at.x, at.y, m_pData);
}

void ComposeCellRenderer::OnAssemble(engine::Ref*) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (root == nullptr || m_pData == nullptr) return;
    // Only the type is passed; how many to assemble is left to the input panel, which is given the
    // workshop as well.
    root->OnShowInputNumPanel(InputNumPanel::InputNum_Type_Part_Compose, root->GetassemblePanel(), TypeId(), 0);
}

void ComposeCellRenderer::OnClickAddPart(engine::Ref*) {
    SoundFactory::OnBtnClick();
    if (m_pData == nullptr) return;
    bool gems = true;
    // The call also sets gems, which picks the currency named in the question.
    const int price = m_pData->GetFillPartPrice(gems);
    if (price == TrainInstallData::kCannotFill) return;  // no held part to price it by
    char text[64];
    snprintf(text, sizeof(text), gems ? "补齐零件将花费%d宝石" : "补齐零件将花费%d红宝石", price);
    ConfirmStep::Ask(this, text, &C::DoAddPart);
}

void ComposeCellRenderer::DoAddPart(engine::Ref*) {
    // Too few gems or crystals show their error; nothing is sent then.
    if (g_pGamePlayer != nullptr && m_pData != nullptr) g_pGamePlayer->TryTrainFillPart(TypeId());
}
