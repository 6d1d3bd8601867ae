#pragma once
// CallLog: what a stand-in screen was asked to do, in order: the operation's
// name and its integer arguments (texts are kept beside, by the caller).
// Screens whose feature is not built yet keep one so that the game state's
// calls into them can be read back.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class CallLog {
public:
    struct Call {
        std::string name;
        std::vector<int64_t> args;
    };

    void Note(const char* name, std::initializer_list<int64_t> args = {}) {
        m_calls.push_back(Call{name, std::vector<int64_t>(args)});
    }
    const std::vector<Call>& Calls() const { return m_calls; }
    int Count(const std::string& name) const {
        int n = 0;
        for (const Call& c : m_calls) n += c.name == name ? 1 : 0;
        return n;
    }
    // The last call of that name, or null.
    const Call* Last(const std::string& name) const {
        for (auto it = m_calls.rbegin(); it != m_calls.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }
    void Clear() { m_calls.clear(); }

private:
    std::vector<Call> m_calls;
};
