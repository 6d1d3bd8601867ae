#pragma once
// AwardTipsCellRenderer: one received or promised award as an icon and a
// one-line text chosen by the award kind, in the award tips list and the
// quest screen's award lists. The cell does not own the element it shows.
#include <string>

#include "zel/control/ICellRenderer.h"

class CGAwardGettedListElement;

class AwardTipsCellRenderer : public ICellRenderer {
public:
    static AwardTipsCellRenderer* create();
    AwardTipsCellRenderer() = default;
    ~AwardTipsCellRenderer() override = default;
    bool init() override;

    // Null leaves the cell as it is; otherwise the cell is rebuilt around
    // the element's card at (-211, 0).
    void SetData(int index, void* item) override;

    // A new node with the icon (scaled to iconHeight, centred at x = 10)
    // and the text (at (230, y - 6)) of the element; an unknown kind gives
    // an empty node.
    static engine::Node* CreateAwardCard(const CGAwardGettedListElement* element, float iconHeight, float y);
    // The text and icon frame the card shows for an element (empty for none).
    static std::string CardText(const CGAwardGettedListElement& element);
    static std::string CardIcon(int bagId);

    const CGAwardGettedListElement* GetElement() const { return m_pElement; }

private:
    const CGAwardGettedListElement* m_pElement = nullptr;
};
