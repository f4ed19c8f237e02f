// Text layout and PDF output need a graphical application object, but the
// plugin may be called where there is none and no display either (an export
// from the command line): then it makes its own, on the offscreen platform,
// for the length of one export.
#pragma once

#include <QGuiApplication>

#include <memory>

class GuiForPrinting
{
public:
    GuiForPrinting();
    ~GuiForPrinting();
    GuiForPrinting(const GuiForPrinting&) = delete;
    GuiForPrinting& operator=(const GuiForPrinting&) = delete;

    // False when the caller runs a non-graphical application object, which
    // cannot be replaced: nothing can be laid out then.
    bool ready() const;

private:
    // The arguments must outlive the application object, which keeps them.
    int m_argc = 3;
    char m_arg0[16] = "vorkel-pdf";
    char m_arg1[16] = "-platform";
    char m_arg2[16] = "offscreen";
    char* m_argv[4] = {m_arg0, m_arg1, m_arg2, nullptr};
    std::unique_ptr<QGuiApplication> m_own;
};
