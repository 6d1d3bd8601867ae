#pragma once
// MainQuestLabel: the HUD's label of the first main-line quest in progress:
// its name and progress, a claim button once the target is reached, a
// button that opens the quest screen and a fold button that slides the
// label out of the way (the claim button covers it while a claim waits).
#include "scene/Node.h"

class MyButton;
class MyLabelTTF;

class MainQuestLabel : public engine::Node {
public:
    static constexpr float kFoldedX = -327.f;

    static MainQuestLabel* create();
    MainQuestLabel() = default;
    ~MainQuestLabel() override = default;
    bool init() override;
    void onEnter() override;
    void update(float) override {}

    // Shows the first main-line quest in progress; without one nothing
    // changes. A quest still in progress unfolds the label.
    void Refresh();
    void OnClickFold(engine::Ref* sender);
    void OnClickGet(engine::Ref* sender);
    void OnShowMissionNormal(engine::Ref* sender);

    // The mission type shown (-1 before the first quest).
    int GetShownQuestId() const { return m_iQuestId; }
    bool IsUnfolded() const { return m_bUnfolded; }
    engine::Node* GetContainer() const { return m_pContainer; }
    MyButton* GetClaimButton() const { return m_pGet; }
    MyButton* GetFoldButton() const { return m_pFold; }
    MyButton* GetQuestButton() const { return m_pQuest; }
    MyLabelTTF* GetTitle() const { return m_pTitle; }
    MyLabelTTF* GetContent() const { return m_pContent; }

private:
    void Build();

    engine::Node* m_pContainer = nullptr;
    MyButton* m_pGet = nullptr;
    MyButton* m_pFold = nullptr;
    MyButton* m_pQuest = nullptr;
    MyLabelTTF* m_pTitle = nullptr;
    MyLabelTTF* m_pContent = nullptr;
    bool m_bUnfolded = true;
    int m_iQuestId = -1;
};
