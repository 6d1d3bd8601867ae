#pragma once
// The least form of a panel whose screen is not built yet: a titled panel
// naming itself, with a close button that calls the panel's closer on the
// UI root, and show, hide and refresh operations that record their calls.
// Each panel class declares itself in a few lines on the base its screen
// uses (FlyPanel, a layer or a plain node):
//
//   class LotteryPanel : public LeastPanel<FlyPanel> {
//   public:
//       LEAST_PANEL(LotteryPanel, OnHideLotteryPanel())
//       void OnShow() { Shown("OnShow"); }
//       void OnHide() { Hidden("OnHide"); }
//   };
//
// Shown and Hidden also set visibility and, on a fly-in panel, the shown
// flag, as the real screens do at the end of their fly-in and fly-out.
#include <cstdint>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Globals.h"
#include "app/Main.h"
#include "scene/Node.h"
#include "ui/MainPanel.h"
#include "zel/control/FlyPanel.h"

class MyInput;

// What every least form records, independent of its base.
class LeastForm {
public:
    virtual ~LeastForm() = default;
    // The calls in order, each as "Name" or "Name(a,b)".
    const std::vector<std::string>& GetCalls() const { return m_vCalls; }
    int CountCalls(const std::string& op) const;
    bool WasCalled(const std::string& call) const;
    void ClearCalls() { m_vCalls.clear(); }
    // The text input of a least form that has one; null otherwise.
    MyInput* GetInput() const { return m_pInput; }

    // Test hook: the init of the least forms of these class names fails, as
    // a panel whose init fails would.
    static void SetFailingInit(const std::set<std::string>& names);
    static bool IsFailingInit(const char* name);

    static std::string Arg(long long v) { return std::to_string(v); }
    static std::string Arg(const void* p) { return p != nullptr ? "ptr" : "null"; }
    template <class... A>
    static std::string Format(const char* op, A... args) {
        std::string s = op;
        if constexpr (sizeof...(args) > 0) {
            s += '(';
            bool first = true;
            ((s += (first ? "" : ","), s += Arg(args), first = false), ...);
            s += ')';
        }
        return s;
    }

protected:
    void Note(std::string call) { m_vCalls.push_back(std::move(call)); }
    // Builds the title, the close button (when there is a closer) and the
    // input (when asked) into the panel, around its centre in world space.
    void BuildLeastForm(engine::Node* self, const char* name, engine::MenuHandler close, bool withInput);
    MyInput* m_pInput = nullptr;

private:
    static std::set<std::string>& Failing();
    std::vector<std::string> m_vCalls;
};

template <class Base>
class LeastPanel : public Base, public LeastForm {
public:
    bool init() override {
        if (IsFailingInit(LeastName())) return false;
        if (!Base::init()) return false;
        this->setName(LeastName());
        return true;
    }
    void onEnter() override {
        Base::onEnter();
        if (!m_bBuilt) {
            m_bBuilt = true;
            BuildLeastForm(this, LeastName(), HasCloser() ? engine::handler(&LeastPanel::OnClickClose) : nullptr,
                           HasInput());
        }
    }
    virtual const char* LeastName() const = 0;
    // Calls the panel's closer on the UI root.
    virtual void CallCloser(MainPanel* root) { (void)root; }
    virtual bool HasCloser() const { return false; }
    virtual bool HasInput() const { return false; }

    // The close button. The closer may remove the panel; the button's call
    // keeps it alive until this returns.
    void OnClickClose(engine::Ref* sender) {
        (void)sender;
        Note("OnClickClose");
        MainPanel* root = UiRoot();
        if (root != nullptr) CallCloser(root);
    }

protected:
    template <class... A>
    void Called(const char* op, A... args) {
        Note(Format(op, args...));
    }
    template <class... A>
    void Shown(const char* op, A... args) {
        Note(Format(op, args...));
        SetShownFlag(true);
        this->setVisible(true);
    }
    template <class... A>
    void Hidden(const char* op, A... args) {
        Note(Format(op, args...));
        SetShownFlag(false);
        this->setVisible(false);
    }

private:
    void SetShownFlag(bool on) {
        if constexpr (std::is_base_of<FlyPanel, Base>::value) this->SetShow(on);
        (void)on;
    }
    bool m_bBuilt = false;
};

// The create pattern, the name and the closer of a least form.
#define LEAST_PANEL(Cls, CloserCall)                             \
    static Cls* create() { return engine::createObject<Cls>(); } \
    const char* LeastName() const override { return #Cls; }      \
    bool HasCloser() const override { return true; }             \
    void CallCloser(MainPanel* root) override { root->CloserCall; }

// The same for a least form that writes its own CallCloser.
#define LEAST_PANEL_OWN_CLOSER(Cls)                                           \
    static Cls* create() { return engine::createObject<Cls>(); }              \
    const char* LeastName() const override { return #Cls; }                   \
    bool HasCloser() const override { return true; }

// The same for a panel that is never closed through the UI root.
#define LEAST_PANEL_FIXED(Cls)                                                \
    static Cls* create() { return engine::createObject<Cls>(); }              \
    const char* LeastName() const override { return #Cls; }
