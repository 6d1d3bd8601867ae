#include "app/CreateCellRenderer.h"

#include <cmath>
#include <cstdio>

#include "app/CreatePanel.h"
#include "app/Main.h"
#include "static/StaticMgr.h"
#include "util/SoundFactory.h"
#include "zel/control/MyButton.h"
#include "zel/control/MyLabelTTF.h"
#include "zel/control/MyMenu.h"

namespace {

// Where the name sits on each picture, and its tilt.
struct NamePlace {
    float x, y, rotation;
};
const NamePlace kNamePlaces[4] = {
    {-110.f, 62.f, -10.f},
    {-100.f, 68.f, -5.f},
    {-95.f, 70.f, -5.f},
    {-105.f, 65.f, -10.f},
};

// Room kept between the name and the card's edge.
const float kNameMargin = 4.f;

}  // namespace

CreateCellRenderer* CreateCellRenderer::create() { return engine::createObject<CreateCellRenderer>(); }

int CreateCellRenderer::PictureNumber(int provinceId, int index) {
    // C++ remainders keep the sign of the dividend.
    return (((provinceId - 1) % 4) + index / 4) % 4 + 1;
}

void CreateCellRenderer::SetData(int index, void* item) {
    const StaticProvinceBean* province = static_cast<const StaticProvinceBean*>(item);
    if (province == nullptr) return;
    m_pProvince = province;
    m_iPicture = PictureNumber(province->ProvinceID, index);
    // A negative id gives a negative variant: keep the picture in range.
    if (m_iPicture < 1 || m_iPicture > 4) m_iPicture = 1;
    char picture[32];
    std::snprintf(picture, sizeof picture, "station%d.png", m_iPicture);
    MyButton* button = MyButton::create(picture, picture, this, engine::handler(&CreateCellRenderer::OnClickThis));
    float cardWidth = 0.f;
    if (button != nullptr) {
        cardWidth = button->getContentSize().width;
        MyMenu* menu = MyMenu::create({button});
        menu->setPosition(0.f, 0.f);
        addChild(menu, 10);
    }
    const NamePlace& place = kNamePlaces[m_iPicture - 1];
    MyLabelTTF* name = MyLabelTTF::create(province->Name.c_str(), FN_HAIBAO, 28);
    name->SetStoke(engine::Color3B(0, 0, 0), 1, 255);
    name->setPosition(place.x, place.y);
    name->setRotation(place.rotation);
    // The name is centred on its spot; a long one ("北京（新）") shrinks to
    // stay inside the card instead of sticking out of its edge.
    const float room = 2.f * (cardWidth / 2.f - std::fabs(place.x)) - 2.f * kNameMargin;
    const float width = name->getContentSize().width;
    if (room > 0.f && width > room) name->setScale(room / width);
    addChild(name, 30);
}

void CreateCellRenderer::OnClickThis(engine::Ref* /*sender*/) {
    if (m_pProvince == nullptr) return;
    if (g_pMain != nullptr && g_pMain->GetCreatePanel() != nullptr) {
        g_pMain->GetCreatePanel()->OnCreateRole(m_pProvince->ProvinceID);
    }
    SoundFactory::OnBtnClick();
}
