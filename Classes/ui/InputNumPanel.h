#pragma once
// InputNumPanel: how many to sell, buy or assemble. A four-digit number
// field with "-", "+" and "最大", a confirmation with the price, then the
// request. Made once by the UI root (OnShowInputNumPanel) and reused: each
// onShow starts again at 1; it closes after the request is sent or when
// the player closes it (OnHideInputNumPanel shows the caller again).
#include <string>

#include "scene/Layer.h"

class MyInput;
class MyMenu;

class InputNumPanel : public engine::Layer {
public:
    static constexpr int InputNum_Type_SellPart = 0;       // id: the part's in-bag id
    static constexpr int InputNum_Type_ThirdBuy = 1;       // no confirmation, no action
    static constexpr int InputNum_Type_BuyTrain = 2;       // id: the train type
    static constexpr int InputNum_Type_BuyPart = 3;        // id: the part type; extra: the commodity (<= 0: points)
    static constexpr int InputNum_Type_Sell_Material = 4;  // id: the train type
    static constexpr int InputNum_Type_Part_Compose = 5;   // id: the train type

    static InputNumPanel* create();
    InputNumPanel() = default;
    ~InputNumPanel() override = default;
    bool init() override;
    void onEnter() override;

    void onShow(int type, engine::Node* caller, int id, int extra);

    void onClickLeft(engine::Ref* sender);
    void onClickRight(engine::Ref* sender);
    void onClickMax(engine::Ref* sender);
    void onClickOK(engine::Ref* sender);
    void onClickClose(engine::Ref* sender);
    // The confirmation's first and second answers.
    void doOk(engine::Ref* sender);
    void doOk0(engine::Ref* sender);
    void doClose();

    int GetType() const { return m_iType; }
    int GetMax() const { return m_iMax; }
    int GetCount() const { return m_iCount; }
    MyInput* GetInput() const { return m_pInput; }
    // The text the confirmation asks with; empty for the third-party buy.
    std::string ConfirmText() const;

private:
    void Build();
    // A non-empty field gives its number (-1 when not one); an empty one
    // reads 1, shows it and gives false.
    bool checkNumCanChange();
    void ShowCount();
    int MaxOfType() const;

    int m_iType = InputNum_Type_SellPart;
    int m_iMax = 0;
    MyInput* m_pInput = nullptr;
    engine::Node* m_pCaller = nullptr;
    int m_iCount = 1;
    int m_iId = 0;
    int m_iExtra = 0;
    bool m_bBuilt = false;
};
