#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QHelpEngine;
class QTabWidget;
class QTextBrowser;

// The program's help window: the user's manual with its contents, its index and a page view,
// read from the manual's Qt Help file in the program's data folder. One window, made on first use.
class HelpWindow : public QWidget
{
public:
    // The manual's Qt Help file, the collection kept beside the user's other files.
    HelpWindow(const QString& helpFile, const QString& collectionFile);
    ~HelpWindow() override;

    // Null when the program's manual is not there.
    static HelpWindow* Instance();

    // False when the manual could not be read.
    bool IsReady() const { return m_ready; }
    void ShowContents();
    void ShowIndex();
    // A page of the manual ("materials", "layouts", ...), or a section of one, scrolled to the top
    // of the window ("materials#vendors"); the contents when the manual has no such page.
    void ShowPage(const QString& topic);
    QString CurrentPage() const;
    // The section of the page shown that was asked for; empty for the page's top.
    QString CurrentSection() const;

private:
    void Open(const QUrl& url);
    void Present();

    std::unique_ptr<QHelpEngine> m_engine;
    QTabWidget* m_tabs = nullptr;
    QTextBrowser* m_page = nullptr;
    bool m_ready = false;
};
