#pragma once
// NewbieGuideMgr: the newbie hints shown after the forced tutorial. This
// form counts the events it is told of.
class NewbieGuideMgr {
public:
    NewbieGuideMgr();
    virtual ~NewbieGuideMgr();
    NewbieGuideMgr(const NewbieGuideMgr&) = delete;
    NewbieGuideMgr& operator=(const NewbieGuideMgr&) = delete;

    // The player's trains arrived for the first time in this login.
    void CSGFirstEnterGame();
    int GetFirstEnterCount() const { return m_iFirstEnter; }

private:
    int m_iFirstEnter = 0;
};
