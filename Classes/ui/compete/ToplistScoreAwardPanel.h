#pragma once
// ToplistScoreAwardPanel: the prizes of one city-prosperity bracket for the
// top companies of a city, one line per company rank.
#include <string>

#include "scene/Layer.h"

class MyLabelTTF;

class ToplistScoreAwardPanel : public engine::Layer {
public:
    static ToplistScoreAwardPanel* create();
    ToplistScoreAwardPanel() = default;
    ~ToplistScoreAwardPanel() override;
    bool init() override;
    void onEnter() override;
    void SetAward(int stars, int bracket);
    // The line of company rank i (0..4): the first non-empty of the four
    // texts decides it.
    void SetContent(int i, const std::string& part, const std::string& points, const std::string& gold,
                    const std::string& experience);
    void OnClickClose(engine::Ref* sender);

    MyLabelTTF* GetTitleLabel() const { return titleLabel; }
    engine::Node* GetContentNode() const { return contentNode; }

private:
    void Build();
    MyLabelTTF* titleLabel = nullptr;
    engine::Node* contentNode = nullptr;
};
