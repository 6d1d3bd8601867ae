#pragma once
// InvestPanel: the investments "投资理财": five one-off plans bought for
// gems, one tab each with the plan's picture and a mark "invest_get.png"
// on every reward row the player's level has reached once the plan is
// bought. "投资" asks, then buys the visible tab's commodity. Made on first
// opening, removed when closed.
#include <vector>

#include "zel/control/FlyPanel.h"

namespace engine {
class Sprite;
}
class MyButton;
class TabGroup;

class InvestPanel : public FlyPanel {
public:
    static constexpr int kPlans = 5;
    struct Plan_t {
        const char* caption;
        int planId;
        int commodityId;
        const char* confirm;  // "%d": the gem price
    };
    static const Plan_t kPlan[kPlans];

    static InvestPanel* create() { return engine::createObject<InvestPanel>(); }
    InvestPanel() = default;
    ~InvestPanel() override = default;
    bool init() override;
    void onEnter() override;

    void OnShow();
    void OnHide();
    // The visible tab: "投资" off and the reached rows marked when bought,
    // "投资" on when not; then its picture.
    void Fresh();
    // The tab's plan picture "pic/invest_%d.png" at the panel's centre.
    void doSelect(int tab);

    void OnTab(int index);
    void OnClickInvest(engine::Ref* sender);
    void DoInvest(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // 1-based tab shown now.
    int GetTab() const;
    // Where the mark of reward row i of a tab sits.
    static engine::Vec2 MarkPos(int tab, int row);
    static bool IsBought(int tab);
    TabGroup* GetTabs() const { return m_pTabs; }
    MyButton* GetInvestButton() const { return m_pInvest; }
    const std::vector<engine::Sprite*>& GetMarks(int tab) const { return m_vMarks[tab - 1]; }
    engine::Node* GetPicture() const { return m_pPicture; }

private:
    void Build();

    bool m_bBuilt = false;
    engine::Node* m_aContent[kPlans] = {};
    std::vector<engine::Sprite*> m_vMarks[kPlans];
    engine::Node* m_pPicture = nullptr;
    MyButton* m_pInvest = nullptr;
    TabGroup* m_pTabs = nullptr;
};
