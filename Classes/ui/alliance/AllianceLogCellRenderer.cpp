/*
 * Turns one alliance record into a line of text and shows it as a list cell. SetData clears the
 * cell, takes the player id from the entry and has FreshTxt compose the line. The entry's flag
 * decides in both places which message type its untyped data is read as, so flag and data must
 * match.
 */
#include "ui/alliance/AllianceLogCellRenderer.h"

#include "data/AllianceLogData.h"
#include "static/StaticMgr.h"
#include "ui/alliance/AllianceScreens.h"
#include "ui/alliance/AllianceShopCellRenderer.h"
#include "util/Func.h"
#include "util/SafeNum.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/net/msg/CGMsgs.h"

using namespace alliancescreens;

const char* AllianceLogCellRenderer::AwardKindName(int type) {
    switch (type) {
        case 0:
            return "联盟赛";
        case 1:
            return "淘汰赛";
        case 2:
            return "城市争夺站";
        default:
            return "";
    }
}

std::string AllianceLogCellRenderer::FreshTxt(const AllianceLogData* item) {
    if (item == nullptr || item->GetData() == nullptr) return std::string();
    std::string when;
    // Flag 1 marks a shop purchase and any other value a hand-out. The cast below trusts it, so a
    // wrong flag would read one message type as another.
    if (const_cast<AllianceLogData*>(item)->GetFlag() == 1) {
        const auto* e = static_cast<const CGAllianceStoreBuyLogElement*>(item->GetData());
        Func::FmtDtDm(SafeNum::ToTime(e->GetDt()), when);
        std::string name;
        const KeyVector<StaticAwardBean>* awards = StaticMgr::GetAwardVecByGroupId(U16(e->GetAwardid()));
        // The good is named after the first award of its group. If group, award or train is
        // missing, the name stays empty and the line is still written, with nothing between the
        // quotes.
        if (awards != nullptr && !awards->Empty() && awards->At(0) != nullptr)
            if (StaticTrainBean* train = StaticMgr::GetTrain(awards->At(0)->ItemTypeID)) name = train->Name;
        return Fmt("%s“公司%d”在联盟商店购买了“%s”", when.c_str(), e->GetPlayerid(), name.c_str());
    }
    const auto* e = static_cast<const CGAllianceSendAwardLogElement*>(item->GetData());
    Func::FmtDtDm(SafeNum::ToTime(e->GetDt()), when);
    return Fmt("%s联盟长将“%s”分配给公司“%d”", when.c_str(), AwardKindName(e->GetType()), e->GetPlayerid());
}

void AllianceLogCellRenderer::SetData(int index, void* item) {
    ICellRenderer::SetData(index, item);
    // Cells are filled again with other entries, so the old label must go first, or the new line
    // would be drawn over it.
    removeAllChildrenWithCleanup(true);
    setContentSize(engine::Size(540.f, 39.f));
    m_pItem = static_cast<AllianceLogData*>(item);
    m_pTextLabel = nullptr;
    m_iPlayerId = -1;
    // An empty entry leaves a blank cell with player id -1 and no label.
    if (m_pItem == nullptr || m_pItem->GetData() == nullptr) return;
    m_iPlayerId = m_pItem->GetFlag() == 1 ? static_cast<CGAllianceStoreBuyLogElement*>(m_pItem->GetData())->GetPlayerid()
                                          : static_cast<CGAllianceSendAwardLogElement*>(m_pItem->GetData())->GetPlayerid();
    m_pTextLabel = MyLabelTTF::createL(FreshTxt(m_pItem).c_str(), FN_HAIBAO, 16, engine::Size(530.f, 39.f), 1, 1);
    m_pTextLabel->SetColor(kBlack);
    addChild(m_pTextLabel, 2);
}
