/*
 * Draws one warehouse card for a stored train, a train material or a part, and turns taps on it
 * into questions and requests. SetData reads the item's flag, copies the ids that later taps need
 * and hands over to the matching draw method. The handlers look the record up again by id instead
 * of keeping its pointer, so a card whose record has gone sends nothing. Spending, converting and
 * selling pass through a question or the number panel, and most of them through a guarded step
 * before the request. In pick mode a tap on a train card chooses the deputy instead of showing its
 * properties.
 */
#include "ui/train/TrainGaragePartAndTrainCellRenderer.h"

#include <string>

#include "app/Globals.h"
#include "data/DepotData.h"
#include "data/GamePlayer.h"
#include "data/GamePlayer_social.h"
#include "data/PartData.h"
#include "data/PlayerScreens.h"
#include "data/TopListData.h"
#include "data/TrainData.h"
#include "data/TrainInstallData.h"
#include "static/StaticBeans.h"
#include "static/StaticMgr.h"
#include "ui/InputNumPanel.h"
#include "ui/MainPanel.h"
#include "ui/common/CardChrome.h"
#include "ui/common/ConfirmStep.h"
#include "ui/common/LabelLook.h"
#include "ui/train/CaptainGaragePanel.h"
#include "ui/train/TrainGarageListUI.h"
#include "util/Func.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"
#include "zel/net/msg/CGMsgs.h"

namespace {

using C = TrainGaragePartAndTrainCellRenderer;
using social::Fmt;

// Looked up at each use rather than kept in the cell; null while there is no UI root.
TrainGarageListUI* Garage() {
    MainPanel* root = UiRoot();
    return root != nullptr ? root->GetgaragePanel() : nullptr;
}

const LabelLook kLabelLook = LabelLook().Color(engine::Color3B(0, 0, 0)).Z(5);

// Used by the train and material cards; the part card goes without this hint.
void Hint(engine::Node* cell) {
    MyLabelTTF* l = MyLabelTTF::create("点击查看属性", FN_HEITI, 16);
    l->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
    l->setPosition(0.f, -17.f);
    cell->addChild(l, 5);
}

// Returns null when the button cannot be made, so callers test the result before they hide or
// disable it.
MyButton* CardButton(MyMenu* menu, const char* up, const char* down, engine::Ref* target, engine::MenuHandler h,
                     const char* text, int size, float x, float y) {
    MyButton* b = MyButton::create(up, down, target, h);
    if (b == nullptr) return nullptr;
    b->SetText(text, FN_HAIBAO, size, 2);
    b->setPosition(x, y);
    menu->addChild(b);
    return b;
}

// Reads a signed 16-bit field as 0 to 65535: an id of 40000 is held as -25536 and comes back as
// 40000 here.
int U16(short v) { return static_cast<unsigned short>(v); }

}  // namespace

TrainGaragePartAndTrainCellRenderer* TrainGaragePartAndTrainCellRenderer::create() {
    return engine::createObject<TrainGaragePartAndTrainCellRenderer>();
}

// Gives the live record, or null once the train has left the store. The flag is tested as well, so
// a part or material card gets null whatever its ids are.
TrainData* TrainGaragePartAndTrainCellRenderer::Train() const {
    return g_pGamePlayer != nullptr && m_iFlag == TLDFLAG_GARAGE_TRAIN ? g_pGamePlayer->GetBackupTrainDataByID(m_iTrainId)
                                                                       : nullptr;
}

// Finds the part by its bag id at the moment of the tap, so a part sold meanwhile yields null.
PartData* TrainGaragePartAndTrainCellRenderer::Part() const {
    if (g_pGamePlayer == nullptr || m_iFlag != TLDFLAG_GARAGE_PART || g_pGamePlayer->GetDepotData() == nullptr)
        return nullptr;
    return g_pGamePlayer->GetDepotData()->GetPartDataByItemInBagID(m_iPartInBagId);
}

const CGTrainMaterialListElement* TrainGaragePartAndTrainCellRenderer::Material() const {
    if (g_pGamePlayer == nullptr || m_iFlag != TLDFLAG_GARAGE_MATERIAL) return nullptr;
    const auto& materials = g_pGamePlayer->getMaterialMap();
    // Materials have no id of their own; the train type is their key, one entry for each type.
    auto it = materials.find(m_iTrainTypeId);
    return it != materials.end() ? it->second.get() : nullptr;
}

void TrainGaragePartAndTrainCellRenderer::SetData(int index, void* item) {
    (void)index;
    // Everything from the previous item is cleared before drawing. A leftover id or price could
    // otherwise make a tap act on the wrong record, and the button pointers would refer to the
    // last card's buttons.
    m_iFlag = -1;
    m_iTrainId = m_iPartInBagId = m_iTrainTypeId = m_iPrice = -1;
    m_pActive = m_pSecond = nullptr;
    CardChrome::Begin(this);
    auto* data = static_cast<TopListData*>(item);
    void* element = data != nullptr ? data->GetData() : nullptr;
    // An item without an element fills a free place on the page; the flag stays -1, so taps on it
    // do nothing.
    if (element == nullptr) {
        CardChrome::Empty(this);
        return;
    }
    // The element is an untyped pointer and this flag alone decides the cast, so it must match
    // what the garage list wrapped.
    m_iFlag = data->GetFlag();
    switch (m_iFlag) {
        case TLDFLAG_GARAGE_TRAIN: {
            auto* train = static_cast<TrainData*>(element);
            // Without a static row there is no name or type to draw. The break leads to the empty
            // card at the end, as it does for materials and parts.
            if (train->GetStb() == nullptr) break;
            m_iTrainId = train->GetInBagID();
            m_iTrainTypeId = train->GetStb()->TrainTypeID;
            CardChrome::Background(this, this, &C::OnClickThis);
            DrawTrain(train);
            return;
        }
        case TLDFLAG_GARAGE_MATERIAL: {
            auto* material = static_cast<CGTrainMaterialListElement*>(element);
            // The type is read unsigned, so that it matches the keys of the static table and of
            // the material map.
            m_iTrainTypeId = U16(material->GetTrainTypeId());
            if (StaticMgr::GetTrain(m_iTrainTypeId) == nullptr) break;
            CardChrome::Background(this, this, &C::OnClickThis);
            DrawMaterial(material);
            return;
        }
        case TLDFLAG_GARAGE_PART: {
            auto* part = static_cast<PartData*>(element);
            if (part->GetSpb() == nullptr) break;
            // The bag id names this very part for selling, while the type id serves the pop-up and
            // the part counts.
            m_iPartInBagId = part->GetInBagID();
            m_iTrainTypeId = part->GetSpb()->TrainTypeID;
            CardChrome::Background(this, this, &C::OnClickThis);
            DrawPart(part);
            return;
        }
        default:
            break;
    }
    // Takes the flag back so that OnClickThis, Train, Part and Material all treat the card as
    // empty.
    m_iFlag = -1;
    CardChrome::Empty(this);
}

void TrainGaragePartAndTrainCellRenderer::DrawTrain(TrainData* train) {
    const StaticTrainBean* row = train->GetStb();
    CGItemListElementTrain* e = train->GetTrainElement();
    // A train without its element is drawn as group 0, carriage level 0, which makes its price the
    // bare token price of the type.
    const int group = e != nullptr ? U16(e->GetGroupNum()) : 0;
    const int carriage = e != nullptr ? e->GetCarriageNum() : 0;
    const bool half = g_pGamePlayer != nullptr && g_pGamePlayer->IsUpgradeTrainHalfUse();
    // The price is kept for OnActive and DoActive. With a token price of 10, group 1 and carriage
    // level 2 it is 2 * 10 * 3 = 60, or 30 on the half-price offer.
    m_iPrice = TrainGarageListUI::EnablePrice(m_iTrainTypeId, group, carriage, half);
    PlaceBoxLabel(this, row->Name, engine::Vec2(-40.f, -35.f), engine::Size(180.f, 18.f), kLabelLook.Sized(18));
    // A negative price is the mark for unknown and is shown as dashes instead of a number.
    PlaceBoxLabel(this, m_iPrice >= 0 ? Fmt("启用价：%d点卷", m_iPrice) : std::string("启用价：--"),
                  engine::Vec2(-40.f, -57.f), engine::Size(180.f, 18.f), kLabelLook.Sized(18));
    Hint(this);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pActive = CardButton(menu, "restart_up.png", "restart_down.png", this, engine::handler(&C::OnActive), "启用", 24,
                           91.f, -47.f);
    m_pSecond = CardButton(menu, "a_goumai_up.png", "a_goumai_down.png", this,
                           engine::handler(&C::OnClickToMaterial), "转成材料", 18, 91.f, -5.f);
    TrainGarageListUI* garage = Garage();
    // The mode is read while drawing, so a change of mode needs the cards drawn again; setOpenType
    // does that through Fresh. Hiding both buttons leaves a tap on the card as the way to pick.
    const bool pick = garage != nullptr && garage->IsPickMode();
    for (MyButton* b : {m_pActive, m_pSecond})
        if (b != nullptr) b->setVisible(!pick);
    // An unknown price cannot be paid.
    if (m_pActive != nullptr && m_iPrice < 0) m_pActive->setEnabled(false);
    CardChrome::TrainIcon(this, m_iTrainTypeId, 0.f, -25.f);
    CardChrome::GroupLevel(this, group, -76.f, 58.f);
    MyLabelTTF* carriages = MyLabelTTF::createR(Fmt("%d级车厢", carriage).c_str(), FN_HEITI, 15,
                                                engine::Size(100.f, 16.f), 2, 1);
    carriages->SetColor(engine::Color3B(255, 255, 255));
    carriages->SetStoke(engine::Color3B(0, 0, 0), 2, 255);
    carriages->setPosition(76.f, 58.f);
    addChild(carriages, 5);
}

void TrainGaragePartAndTrainCellRenderer::DrawMaterial(const CGTrainMaterialListElement* material) {
    const StaticTrainBean* row = StaticMgr::GetTrain(m_iTrainTypeId);
    const bool half = g_pGamePlayer != nullptr && g_pGamePlayer->IsUpgradeTrainHalfUse();
    // The card prints the amount held, not this price; the player first sees it in the question
    // that OnActive asks.
    m_iPrice = TrainGarageListUI::EnableMaterialPrice(m_iTrainTypeId, half);
    PlaceBoxLabel(this, row->Name, engine::Vec2(-40.f, -35.f), engine::Size(180.f, 18.f), kLabelLook.Sized(18));
    PlaceBoxLabel(this, Fmt("数量：%d", material->GetNum()), engine::Vec2(-40.f, -57.f), engine::Size(180.f, 18.f),
                  kLabelLook.Sized(18));
    Hint(this);
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    // The buttons need no pick mode check here, because the garage keeps the materials tab shut in
    // that mode.
    m_pActive = CardButton(menu, "restart_up.png", "restart_down.png", this, engine::handler(&C::OnActive), "启用", 24,
                           91.f, -47.f);
    m_pSecond = CardButton(menu, "a_goumai_up.png", "a_goumai_down.png", this, engine::handler(&C::OnSold), "出售", 18,
                           91.f, -5.f);
    // As on the train card, an unknown price disables the button; OnActive tests the price again.
    if (m_pActive != nullptr && m_iPrice < 0) m_pActive->setEnabled(false);
    CardChrome::TrainIcon(this, m_iTrainTypeId, 0.f, -25.f);
}

void TrainGaragePartAndTrainCellRenderer::DrawPart(PartData* part) {
    const StaticPartBean* row = part->GetSpb();
    // m_iPrice stays -1 on a part card, since parts are sold and not put into service. A negative
    // sale value is shown as 0 gold.
    const int gold = Func::GetPartSoldGold(row->PartID);
    PlaceBoxLabel(this, row->Name, engine::Vec2(-40.f, -35.f), engine::Size(180.f, 18.f), kLabelLook.Sized(18));
    PlaceBoxLabel(this, Fmt("甩卖价：%d金币", gold < 0 ? 0 : gold), engine::Vec2(-40.f, -57.f),
                  engine::Size(180.f, 18.f), kLabelLook.Sized(18));
    MyMenu* menu = MyMenu::create();
    menu->setPosition(0.f, 0.f);
    addChild(menu, 10);
    m_pActive = CardButton(menu, "sold_up.png", "sold_down.png", this, engine::handler(&C::OnSold), "甩卖", 24, 91.f,
                           -47.f);
    CardChrome::PartIcon(this, row->PartID, 0.f, -25.f);
    // The four counts cover all parts held for this train type, not just the one on the card:
    // head, body, engine, blueprints. They stay 0 when there is no depot or no entry for the type.
    int counts[4] = {0, 0, 0, 0};
    DepotData* depot = g_pGamePlayer != nullptr ? g_pGamePlayer->GetDepotData() : nullptr;
    if (const TrainInstallData* held = depot != nullptr ? depot->GetTrainInstallDataByTrainTypeID(m_iTrainTypeId)
                                                        : nullptr) {
        counts[0] = held->GetCurHeadPartDataNum();
        counts[1] = held->GetCurBodyPartDataNum();
        counts[2] = held->GetCurEnginePartDataNum();
        counts[3] = held->GetCurBlueprintsPartDataNum();
    }
    CardChrome::PartCounts(this, counts, -25.f, 60.f);
}

// ---- taps ---------------------------------------------------------------------------------------

void TrainGaragePartAndTrainCellRenderer::OnClickThis(engine::Ref*) {
    TrainGarageListUI* garage = Garage();
    // A flag of -1 marks an empty card.
    if (garage == nullptr || m_iFlag < 0) return;
    if (garage->IsPickMode()) {
        // The train is looked up again, as it may have left the store since the card was drawn;
        // then the tap is ignored and the list stays open.
        if (m_iFlag != TLDFLAG_GARAGE_TRAIN || Train() == nullptr) return;
        MainPanel* root = UiRoot();
        if (root == nullptr) return;
        // The choice is handed to the depot before the panels are switched, so the depot already
        // has its deputy when it is shown again.
        if (CaptainGaragePanel* depot = root->GetCaptainGaragePanel()) depot->setSelectTrainID2(m_iTrainId);
        root->OnHideTrainGarageList();
        root->OnShowCaptainGaragePanel(true);
        return;
    }
    const engine::Vec2 at = getPosition();
    // Train() is null for a part or a material, and the garage then finds the row by type. The
    // fourth argument is true for parts alone.
    garage->ShowTrainPropInfo(Train(), at.x, at.y, m_iFlag == TLDFLAG_GARAGE_PART, m_iTrainTypeId);
}

void TrainGaragePartAndTrainCellRenderer::OnActive(engine::Ref*) {
    SoundFactory::OnBtnClick();
    // Covers unknown prices, and part cards too, whose price stays -1.
    if (m_iPrice < 0) return;
    // No question is asked about a train or material that has gone in the meantime.
    if ((m_iFlag == TLDFLAG_GARAGE_TRAIN && Train() == nullptr) ||
        (m_iFlag == TLDFLAG_GARAGE_MATERIAL && Material() == nullptr))
        return;
    ConfirmStep::Ask(this, Fmt("重启用机车将使用%d点卷。", m_iPrice), &C::DoActive);
}

void TrainGaragePartAndTrainCellRenderer::DoActive(engine::Ref*) {
    GamePlayer* player = g_pGamePlayer;
    // Tested again because time passes between the question and the answer, and the cell may hold
    // other data by then.
    if (player == nullptr || m_iPrice < 0) return;
    const CGPlayerInfoNotice* info = player->GetPlayerInfo();
    // Missing player info counts as too little money. The exact amount is enough: a price of 40
    // passes with 40 tokens and shows the error with 39.
    if (info == nullptr || info->GetToken() < m_iPrice) {
        player->ShowError(101);
        return;
    }
    // A stored train is requested straight away, while a material takes the guarded step first and
    // is requested in DoActive0.
    if (m_iFlag == TLDFLAG_GARAGE_TRAIN) {
        if (Train() != nullptr) player->ReqEnableTrain(m_iTrainId);
    } else if (m_iFlag == TLDFLAG_GARAGE_MATERIAL) {
        ConfirmStep::Guarded(this, &C::DoActive0);
    }
}

void TrainGaragePartAndTrainCellRenderer::DoActive0(engine::Ref*) {
    // The material is looked up once more, since it may have been used up during the guarded step.
    if (g_pGamePlayer != nullptr && Material() != nullptr) g_pGamePlayer->reqMaterialToTrain(m_iTrainTypeId);
}

void TrainGaragePartAndTrainCellRenderer::OnClickToMaterial(engine::Ref*) {
    SoundFactory::OnBtnClick();
    TrainData* train = Train();
    if (train == nullptr) return;
    CGItemListElementTrain* e = train->GetTrainElement();
    // Group and carriage level are read from the live train, not from what the card shows. Group 1
    // with carriage level 2 gives 2 * 3 = 6 materials in the question.
    const int group = e != nullptr ? U16(e->GetGroupNum()) : 0;
    const int carriage = e != nullptr ? e->GetCarriageNum() : 0;
    ConfirmStep::Ask(this, Fmt("你是否把此机车转化为%d个机车材料", TrainGarageListUI::MaterialCount(group, carriage)),
                     &C::DoToMaterial0);
}

// Agreement leads to the guarded step; the request itself waits in DoToMaterial1.
void TrainGaragePartAndTrainCellRenderer::DoToMaterial0(engine::Ref*) { ConfirmStep::Guarded(this, &C::DoToMaterial1); }

void TrainGaragePartAndTrainCellRenderer::DoToMaterial1(engine::Ref*) {
    // The last check before the request: the train must still be in the store.
    if (g_pGamePlayer != nullptr && Train() != nullptr) g_pGamePlayer->reqTrainToMaterial(m_iTrainId);
}

void TrainGaragePartAndTrainCellRenderer::OnSold(engine::Ref*) {
    SoundFactory::OnBtnClick();
    MainPanel* root = UiRoot();
    if (m_iFlag == TLDFLAG_GARAGE_PART) {
        PartData* part = Part();
        if (part == nullptr || part->GetSpb() == nullptr) return;
        // A single piece is sold by a plain question; any other number opens the number panel,
        // which receives the bag id.
        if (part->GetNumber() != 1) {
            if (root != nullptr)
                root->OnShowInputNumPanel(InputNumPanel::InputNum_Type_SellPart, Garage(), m_iPartInBagId, 0);
            return;
        }
        // This is the price of one piece, which fits because only a single piece gets this far.
        const int gold = Func::GetPartSoldGold(part->GetSpb()->PartID);
        ConfirmStep::Ask(this, Fmt("你确定要卖出“%s”吗？\n获得：%d金币？", part->GetSpb()->Name.c_str(), gold < 0 ? 0 : gold),
                         &C::DoSold0);
        return;
    }
    if (m_iFlag == TLDFLAG_GARAGE_MATERIAL) {
        const CGTrainMaterialListElement* material = Material();
        const StaticTrainBean* row = StaticMgr::GetTrain(m_iTrainTypeId);
        // An amount below 1 ends here without a question, so the material branch is left with
        // either one or several.
        if (material == nullptr || row == nullptr || material->GetNum() < 1) return;
        // With several, the number panel asks how many and is given the train type, the key of the
        // material. With exactly one the question follows directly.
        if (material->GetNum() > 1) {
            if (root != nullptr)
                root->OnShowInputNumPanel(InputNumPanel::InputNum_Type_Sell_Material, Garage(), m_iTrainTypeId, 0);
            return;
        }
        ConfirmStep::Ask(this, Fmt("是否要出售1个“%s”机车材料吗？", row->Name.c_str()), &C::DoSellMaterial0);
    }
}

// First step after the question for a single part; DoSold sends the request once the guarded step
// is passed.
void TrainGaragePartAndTrainCellRenderer::DoSold0(engine::Ref*) { ConfirmStep::Guarded(this, &C::DoSold); }

void TrainGaragePartAndTrainCellRenderer::DoSold(engine::Ref*) {
    // The amount is fixed at 1, because larger numbers go through the number panel and do not come
    // this way.
    if (g_pGamePlayer != nullptr && Part() != nullptr) g_pGamePlayer->ReqSalePart(m_iPartInBagId, 1);
}

// Same path as for a part: question, guarded step, then the request.
void TrainGaragePartAndTrainCellRenderer::DoSellMaterial0(engine::Ref*) {
    ConfirmStep::Guarded(this, &C::DoSellMaterial);
}

void TrainGaragePartAndTrainCellRenderer::DoSellMaterial(engine::Ref*) {
    // Sells one material by train type, provided the player still holds an entry for it.
    if (g_pGamePlayer != nullptr && Material() != nullptr) g_pGamePlayer->reqSellMaterial(m_iTrainTypeId, 1);
}
