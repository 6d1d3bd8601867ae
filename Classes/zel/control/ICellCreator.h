#pragma once
// Cell factory interface that list panels take as a second base: Create
// returns a new, initialised, autoreleased cell of the list's renderer
// class (the interface itself returns null).
class ICellRenderer;

class ICellCreator {
public:
    virtual ~ICellCreator() = default;
    virtual ICellRenderer* Create() { return nullptr; }
};
