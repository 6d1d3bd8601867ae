#pragma once
// ChatEmoj: one emoji of the picker (45 x 45); its click puts its code
// ":%02d" into the chat line.
#include <string>

#include "scene/Layer.h"

class ChatEmoj : public engine::Layer {
public:
    static ChatEmoj* create();
    void onEnter() override;
    void setIdx(int index);
    const std::string& getKey() const { return m_sKey; }
    void onClick(engine::Ref* sender);

private:
    bool m_bBuilt = false;
    int m_iIdx = 1;
    std::string m_sKey = ":01";
};
