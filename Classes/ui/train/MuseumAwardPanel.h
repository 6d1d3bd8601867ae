#pragma once
// MuseumAwardPanel: the awards "展馆奖励" of the open museum hall, drawn as
// one picture per hall. Made on each show, removed when closed.
#include <string>

#include "scene/Layer.h"

class MuseumAwardPanel : public engine::Layer {
public:
    static MuseumAwardPanel* create() { return engine::createObject<MuseumAwardPanel>(); }
    MuseumAwardPanel() = default;
    ~MuseumAwardPanel() override = default;
    bool init() override;
    void onEnter() override;
    void OnClickClose(engine::Ref* sender);

    // "pic/museumaward1.png" .. "pic/museumaward3.png" for halls 1 to 3,
    // "pic/museumaward4.png" for any other.
    static std::string PictureOf(int hallId);
    engine::Node* GetPicture() const { return m_pPicture; }

private:
    engine::Node* m_pPicture = nullptr;
};
