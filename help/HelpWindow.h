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
    // The page of one of the manual's sections ("materials", "layouts", ...); the first page when
    // the manual has none of that name.
    void ShowPage(const QString& id);
    QString CurrentPage() const;

private:
    void Open(const QUrl& url);

    std::unique_ptr<QHelpEngine> m_engine;
    QTabWidget* m_tabs = nullptr;
    QTextBrowser* m_page = nullptr;
    bool m_ready = false;
};
