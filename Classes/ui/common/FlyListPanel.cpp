/*
 * Keeps list content in step with the slide: the shown flag flips before each animation starts,
 * and the fly-out's end reads it before freeing cells.
 */
#include "ui/common/FlyListPanel.h"

#include "base/CalleeGuard.h"

void FlyListPanel::FlyShow() {
    engine::CalleeGuard keep(this);
    Refresh();
    if (IsShow()) return;
    SetShow(true);
    FlyIn(1, kSideLeft);
}

void FlyListPanel::FlyHide() {
    if (!IsShow()) return;
    SetShow(false);
    FlyOut(1, kSideRight);
}

void FlyListPanel::FlyOutEndHandler(engine::Node* node) {
    engine::CalleeGuard keep(this);
    FlyPanel::FlyOutEndHandler(node);
    if (!IsShow()) FreeCells();
}
