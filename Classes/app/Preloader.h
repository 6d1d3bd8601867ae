#pragma once
// Preloader: the start-up screen (global g_pPreloader, null while it does
// not exist). This form holds the texts and state the login connection
// reads and reports: the build text and channel sign, whether the login
// connection is up, and the last native message box asked for.
#include <string>

#include "scene/Layer.h"

class Preloader : public engine::Layer {
public:
    static Preloader* create();

    Preloader();
    ~Preloader() override;

    const std::string& GetBuildStr() const { return m_sBuild; }
    void SetBuildStr(const std::string& text) { m_sBuild = text; }
    const std::string& GetChannelSign() const { return m_sChannel; }
    void SetChannelSign(const std::string& text) { m_sChannel = text; }

    void setLoginConnect(bool up) { m_bLoginConnect = up; }
    bool IsLoginConnect() const { return m_bLoginConnect; }

    // The host's native message box; code -1 offers a retry of the login.
    void OpenMsgBox(const char* text, int code, int flag = 0);
    const std::string& GetLastMsgBoxText() const { return m_sLastBox; }
    int GetLastMsgBoxCode() const { return m_iLastBoxCode; }
    int GetMsgBoxCount() const { return m_iBoxCount; }

private:
    std::string m_sBuild;
    std::string m_sChannel;
    bool m_bLoginConnect = false;
    std::string m_sLastBox;
    int m_iLastBoxCode = 0;
    int m_iBoxCount = 0;
};

extern Preloader* g_pPreloader;
