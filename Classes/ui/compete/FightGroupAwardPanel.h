#pragma once
// FightGroupAwardPanel: three pages of the fight-team contest's award
// pictures, opened from the ranking window.
#include "scene/Layer.h"

namespace engine {
class Sprite;
}
class PageBar;

class FightGroupAwardPanel : public engine::Layer {
public:
    static const int kPages = 3;

    static FightGroupAwardPanel* create();
    FightGroupAwardPanel() = default;
    ~FightGroupAwardPanel() override = default;
    bool init() override;
    void onEnter() override;

    // Only the picture of the page shows; the arrows and "0%d/03" follow.
    void Fresh();
    void OnClickLeft(engine::Ref* sender);
    void OnClickRight(engine::Ref* sender);
    void OnClickClose(engine::Ref* sender);

    int GetPage() const { return awardPage; }
    engine::Sprite* GetPicture(int page) const { return page >= 1 && page <= kPages ? m_aPictures[page - 1] : nullptr; }
    PageBar* GetBar() const { return m_pBar; }

private:
    int awardPage = 1;
    engine::Sprite* m_aPictures[kPages] = {nullptr, nullptr, nullptr};
    PageBar* m_pBar = nullptr;
    bool m_bBuilt = false;
};
