#pragma once
// AllianceLogCellRenderer: one record line: a hand-out ("%s联盟长将“%s”
// 分配给公司“%d”") or a shop purchase ("%s“公司%d”在联盟商店购买了“%s”").
#include <string>

#include "zel/control/ICellRenderer.h"

class AllianceLogData;
class MyLabelTTF;

class AllianceLogCellRenderer : public ICellRenderer {
public:
    static AllianceLogCellRenderer* create() { return engine::createObject<AllianceLogCellRenderer>(); }
    AllianceLogCellRenderer() = default;
    ~AllianceLogCellRenderer() override = default;

    void SetData(int index, void* item) override;
    void onEnter() override { ICellRenderer::onEnter(); }

    // The line of an entry; the name of an award kind (0 "联盟赛", 1 "淘汰赛",
    // 2 "城市争夺站", else empty).
    static std::string FreshTxt(const AllianceLogData* item);
    static const char* AwardKindName(int type);

    int GetPlayerId() const { return m_iPlayerId; }
    MyLabelTTF* GetTextLabel() const { return m_pTextLabel; }

private:
    int m_iPlayerId = -1;
    MyLabelTTF* m_pTextLabel = nullptr;
    AllianceLogData* m_pItem = nullptr;
};
