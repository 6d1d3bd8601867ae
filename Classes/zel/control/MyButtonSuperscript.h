#pragma once
// A small badge: a red circle with a number on it.
#include <string>

#include "scene/Node.h"

class MyLabelTTF;

class MyButtonSuperscript : public engine::Node {
public:
    static MyButtonSuperscript* create();
    void SetString(const char* text);
    void SetNumber(int number);
    MyLabelTTF* GetLabel() const { return m_pLabel; }

private:
    MyLabelTTF* m_pLabel = nullptr;
};
