#pragma once
// LockPanel: sets the locomotive lock code (one to four digits) or changes
// it. With no code set it shows the set page (the code twice), else the
// change page (the old code, the new one twice). The request and its
// reply are the game state's.
#include "zel/control/FlyPanel.h"

class MyInput;

class LockPanel : public FlyPanel {
public:
    static LockPanel* create();
    bool init() override;
    void onEnter() override;

    // Empties the five fields and shows the page the player's lock state asks for.
    void Refresh();
    void OnShow();
    void OnHide();
    void OnClickOK(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    // The fields: 0, 1 the set page's code and repetition; 2, 3, 4 the
    // change page's old code, new code and repetition.
    MyInput* GetInput(int i = 0) const { return i >= 0 && i < 5 ? m_pInput[i] : nullptr; }
    engine::Node* GetSetPage() const { return m_pSetPage; }
    engine::Node* GetChangePage() const { return m_pChangePage; }

private:
    void Build();

    engine::Node* m_pSetPage = nullptr;
    engine::Node* m_pChangePage = nullptr;
    MyInput* m_pInput[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    bool m_bBuilt = false;
};
