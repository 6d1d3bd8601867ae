#pragma once
// The train-properties pop-up of a shop-like screen: one hidden
// "shuxing.png" sprite, filled for a train type by Func::createTranInfoPop
// and shown half a card (134) beside the tapped card: to its right when the
// card lies left of the list centre, else to its left; its top half a card
// (73.5) above the card, or its bottom on the screen's bottom edge for a
// card below the centre. Any touch on the screen's menus hides it.
//
//   m_pProp = PropPopup::create();
//   addChild(m_pProp, 50);
//   m_pProp->SetListCentre(m_pList->getPosition());
//   m_pProp->HideOnTouchOf(m_pMenu);                 // each menu of the screen
//   // the card's tap (card position relative to the list centre):
//   void ShowTrainPropInfo(StaticTrainBean* row, float x, float y, bool isPart) {
//       m_pProp->ShowTrainPropInfo(row, x, y, isPart);
//   }
#include "scene/Node.h"

namespace engine {
class Sprite;
}
class MyMenu;
class TrainData;
struct StaticTrainBean;

class PropPopup : public engine::Node {
public:
    static constexpr float kHalfCardW = 134.f;
    static constexpr float kHalfCardH = 73.5f;

    // Where the pop-up goes for a card at (x, y) relative to the list
    // centre: its position relative to the centre, and whether it hangs
    // from its top (else it stands on the screen's bottom edge).
    struct Place_t {
        float x = 0.f;
        float y = 0.f;
        bool fromTop = true;
    };
    static Place_t Place(float cardX, float cardY);

    static PropPopup* create();
    PropPopup() = default;
    ~PropPopup() override = default;
    bool init() override;

    void SetListCentre(const engine::Vec2& centre) { m_ptCentre = centre; }
    // Fills and shows it; a missing row hides it (nothing to describe).
    void ShowTrainPropInfo(StaticTrainBean* row, float cardX, float cardY, bool isPart, TrainData* train = nullptr);
    void Hide();
    bool IsShown() const;
    void HideOnTouchOf(MyMenu* menu);
    void OnMenuTouched(engine::Ref* menu);

    engine::Sprite* GetSprite() const { return m_pSprite; }

private:
    engine::Sprite* m_pSprite = nullptr;
    engine::Vec2 m_ptCentre;
};
