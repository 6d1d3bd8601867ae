#pragma once
// Base of the items a paged list shows. GetFlag is a kind tag whose
// meaning belongs to each list; the base answers 0.
#include "base/Ref.h"

class ICellData : public engine::Ref {
public:
    ICellData() = default;
    ~ICellData() override = default;
    virtual int GetFlag() { return 0; }
};
