#pragma once
// CreatePanel: the home-province choice of a new player. A paged 2 x 2 grid
// of province cards slides down from the top in 0.6 s; a tap on a card asks
// "从<省>起家！"; "确定" logs in to the game with that province (once: the
// label then reads "公司创建中……"), "更换" goes back to the same page.
// A refused or lost login returns to choosing. Main shows it for a player
// without a company and removes it when the player's data arrives.
#include "scene/Layer.h"
#include "zel/control/ICellCreator.h"

class MyButton;
class MyLabelTTF;
class MyMenu;
class MyPageList;

class CreatePanel : public engine::Layer, public ICellCreator {
public:
    static CreatePanel* create();

    CreatePanel() = default;
    ~CreatePanel() override = default;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    // The slide of the choice from the top.
    void update(float dt) override;

    // Gives the page list every province, in file order.
    void OnShow();
    ICellRenderer* Create() override;

    void OnPrePage(engine::Ref* sender);
    void OnNextPage(engine::Ref* sender);
    // A card was tapped: confirm that province.
    void OnCreateRole(int provinceId);
    // "确定": log in with the chosen province.
    void OnClickOk(engine::Ref* sender);
    // "更换": back to the cards.
    void OnClickCancel(engine::Ref* sender);
    // The login with the province was refused or its connection lost: back
    // to choosing, the confirmation usable again.
    void OnLoginFailed();

    int GetChosenProvince() const { return m_iProvince; }
    engine::Layer* GetChoiceLayer() const { return m_pChoice; }
    engine::Layer* GetConfirmLayer() const { return m_pConfirm; }
    MyLabelTTF* GetConfirmLabel() const { return m_pLabel; }
    MyMenu* GetConfirmMenu() const { return m_pConfirmMenu; }
    MyPageList* GetPageList() const { return m_pPageList; }
    engine::Node* GetPreButton() const { return m_pPreButton; }
    engine::Node* GetNextButton() const { return m_pNextButton; }
    bool IsSliding() const { return m_bSliding; }
    engine::Node* GetGround() const { return m_pGround; }
    MyButton* GetOkButton() const { return m_pOk; }
    MyButton* GetCancelButton() const { return m_pCancel; }

private:
    // The confirmation menu and its two buttons on or off together.
    void SetConfirmEnabled(bool enabled);

    engine::Layer* m_pConfirm = nullptr;
    MyMenu* m_pPageMenu = nullptr;
    engine::Layer* m_pChoice = nullptr;
    MyLabelTTF* m_pLabel = nullptr;
    int m_iProvince = -1;
    MyMenu* m_pConfirmMenu = nullptr;
    MyPageList* m_pPageList = nullptr;
    engine::Node* m_pPreButton = nullptr;
    engine::Node* m_pNextButton = nullptr;
    engine::Node* m_pGround = nullptr;
    MyButton* m_pOk = nullptr;
    MyButton* m_pCancel = nullptr;
    float m_fElapsed = 0;
    bool m_bSliding = false;
};
