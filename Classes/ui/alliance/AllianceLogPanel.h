#pragma once
// AllianceLogPanel: "联盟记录", the alliance's records in two tabs: the
// awards the leader handed to members ("发奖记录", sent whole and paged
// here, 9 a page) and the shop purchases ("购买记录", paged by the server,
// 9 a page). Each tab asks once per opening and then redraws from the
// answer it keeps.
#include <vector>

#include "scene/Layer.h"
#include "ui/alliance/AllianceLogCellRenderer.h"
#include "ui/alliance/AllianceScreens.h"
#include "zel/control/ICellCreator.h"

class AllianceLogData;
class CGAllianceSendAwardLogRes;
class CGAllianceStoreBuyLogRes;
class MyButton;
class MyLabelTTF;
class MyPageList;
class TabGroup;

class AllianceLogPanel : public engine::Layer, public ICellCreator {
public:
    enum Tab { kTabAward = 0, kTabBuy = 1 };
    static AllianceLogPanel* create() { return engine::createObject<AllianceLogPanel>(); }
    AllianceLogPanel() = default;
    ~AllianceLogPanel() override;

    void onEnter() override;
    ICellRenderer* Create() override;

    // Both keep the answer (the caller lets go of it) and redraw.
    void Fresh(CGAllianceSendAwardLogRes* res);
    void Fresh(CGAllianceStoreBuyLogRes* res);

    void OnTab(int tab);
    void OnClickLeft(engine::Ref* sender);
    void OnClickRight(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    int GetBuyPage() const { return m_iBuyPage; }
    TabGroup* GetTabs() const { return m_pTabs; }
    MyPageList* GetList() const { return m_pList; }
    MyLabelTTF* GetPageLabel() const { return m_pPageLabel; }
    MyButton* GetArrowLeft() const { return m_pArrowLeft; }
    MyButton* GetArrowRight() const { return m_pArrowRight; }
    const std::vector<AllianceLogData*>& GetAwardItems() const { return m_vAwardItems; }
    const std::vector<AllianceLogData*>& GetBuyItems() const { return m_vBuyItems; }
    const CGAllianceStoreBuyLogRes* GetBuyLog() const { return m_pBuyLog; }
    const CGAllianceSendAwardLogRes* GetAwardLog() const { return m_pAwardLog; }

private:
    bool AwardTabOpen() const;
    void fresh();
    void FreshPageLabel();
    static void Drop(std::vector<AllianceLogData*>& items);
    template <class Res>
    void Hold(Res* res, Res*& held, std::vector<AllianceLogData*>& items, int flag);

    int m_iBuyPage = 1;
    int m_iBuyPageSize = 9;
    bool m_bBuilt = false;
    TabGroup* m_pTabs = nullptr;
    MyLabelTTF* m_pPageLabel = nullptr;
    MyButton* m_pArrowLeft = nullptr;
    MyButton* m_pArrowRight = nullptr;
    MyPageList* m_pList = nullptr;
    CGAllianceSendAwardLogRes* m_pAwardLog = nullptr;
    std::vector<AllianceLogData*> m_vAwardItems;
    CGAllianceStoreBuyLogRes* m_pBuyLog = nullptr;
    std::vector<AllianceLogData*> m_vBuyItems;
};
