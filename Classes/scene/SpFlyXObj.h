#pragma once
// SpFlyXObj: a platform item (a destination board or a goods figure) that
// flies along the row and shows only while it belongs in the row and lies
// on the screen.
#include "zel/control/FlyXObj.h"

class SpFlyXObj : public FlyXObj {
public:
    bool init() override;

    // After a flight the item tests whether it is still on the screen.
    void FlyEndHandler(engine::Node* node) override;
    // Whether the item belongs in the row at all.
    virtual void SetOVisible(bool visible) { m_bOVisible = visible; }
    virtual bool IsOVisible() const { return m_bOVisible; }
    // The item's position, in screen coordinates, lies on the screen.
    virtual bool IsInView() const;
    // Visible exactly when it belongs in the row and lies on the screen.
    void TestInViewVisible();

private:
    bool m_bOVisible = true;
};
