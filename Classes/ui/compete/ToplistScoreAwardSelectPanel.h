/*
 * Declares the bracket chooser. Its tap handlers are generated by a macro, and all of them lead to
 * ShowScoreAward with fixed numbers.
 */
#pragma once
// ToplistScoreAwardSelectPanel: the prize brackets of city prosperity by
// city stars; "详情" opens a bracket's prizes.
#include "scene/Layer.h"

class ToplistScoreAwardSelectPanel : public engine::Layer {
public:
    static ToplistScoreAwardSelectPanel* create();
    ToplistScoreAwardSelectPanel() = default;
    ~ToplistScoreAwardSelectPanel() override;
    bool init() override;
    void onEnter() override;
    void ShowScoreAward(int stars, int bracket);
    void OnClickClose(engine::Ref* sender);
// (3, 1) becomes OnClick3_1, which calls ShowScoreAward(3, 1). The table in the source file names
// these handlers, so a new bracket needs a line here as well as an entry there.
#define TOPLIST_SCORE_BRACKET(S, B) \
    void OnClick##S##_##B(engine::Ref*) { ShowScoreAward(S, B); }
    TOPLIST_SCORE_BRACKET(3, 1) TOPLIST_SCORE_BRACKET(3, 2) TOPLIST_SCORE_BRACKET(3, 3) TOPLIST_SCORE_BRACKET(3, 4)
    TOPLIST_SCORE_BRACKET(3, 5) TOPLIST_SCORE_BRACKET(2, 1) TOPLIST_SCORE_BRACKET(2, 2) TOPLIST_SCORE_BRACKET(2, 3)
    TOPLIST_SCORE_BRACKET(2, 4) TOPLIST_SCORE_BRACKET(1, 1) TOPLIST_SCORE_BRACKET(1, 2) TOPLIST_SCORE_BRACKET(1, 3)
#undef TOPLIST_SCORE_BRACKET

private:
    bool m_bBuilt = false;
};
