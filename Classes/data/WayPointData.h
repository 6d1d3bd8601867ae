#pragma once
// WayPointData: one saved route, its id and its stations, first station first.
#include <vector>

class WayPointData {
public:
    int getWpid() const { return m_iWpid; }
    void setWpid(int id) { m_iWpid = id; }
    // The route's station ids, filled by the owner.
    std::vector<short>& getVec() { return m_vec; }
    const std::vector<short>& getVec() const { return m_vec; }

private:
    int m_iWpid = -1;
    std::vector<short> m_vec;
};
