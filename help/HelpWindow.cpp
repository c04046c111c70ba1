/*
 * Shows the manual in a window with contents and index tabs beside a page view, all fed by one Qt
 * Help engine. Instance builds the window once; its constructor opens the collection, makes the
 * manual's registration match its present path and wires both lists to Open. The Show methods
 * choose a tab or a page, load it through Open and bring the window forward with Present. The page
 * view asks the engine for its data through loadResource, so the engine must be set up before a
 * page is opened.
 */
#include "help/HelpWindow.h"

#include "foundation/FileUtilities.h"
#include "platform/core/TextEncoding.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QWindow>

namespace
{
constexpr const char* Namespace = "org.plankora.manual";
constexpr int Width = 900;
constexpr int Height = 640;

QString PageUrl(const QString& id)
{
    return QStringLiteral("qthelp://%1/manual/html/%2.html").arg(QLatin1String(Namespace), id);
}

// Pages and their pictures come out of the help file.
class HelpBrowser : public QTextBrowser
{
public:
    HelpBrowser(QHelpEngine& engine, QWidget* parent) : QTextBrowser(parent), m_engine(engine) {}
    QVariant loadResource(int type, const QUrl& url) override
    {
        // QTextBrowser has no reader of its own for the qthelp scheme, so those addresses go to
        // the engine; other schemes keep the base behaviour.
        if (url.scheme() == QLatin1String("qthelp"))
            return m_engine.fileData(url);
        return QTextBrowser::loadResource(type, url);
    }

private:
    QHelpEngine& m_engine;
};
} // namespace

HelpWindow::HelpWindow(const QString& helpFile, const QString& collectionFile)
    : m_engine(std::make_unique<QHelpEngine>(collectionFile))
{
    setWindowTitle(QStringLiteral("Plankora Help"));
    resize(Width, Height);
    // Registering a manual writes to the collection file, so the engine has to be made writable
    // before setupData opens it.
    m_engine->setReadOnly(false);
    if (m_engine->setupData())
    {
        // A manual moved with the program is registered again from where it is now.
        const QString registered = m_engine->documentationFileName(QLatin1String(Namespace));
        // A namespace can be registered only once in a collection, so the entry with the old path
        // has to go before the new path is added. When the paths already agree, both steps are
        // skipped.
        if (!registered.isEmpty() && registered != helpFile)
            m_engine->unregisterDocumentation(QLatin1String(Namespace));
        if (registered != helpFile)
            m_engine->registerDocumentation(helpFile);
        // Asking the collection, rather than keeping the result of registerDocumentation, covers a
        // manual registered in an earlier run as well as one registered just now.
        m_ready = m_engine->registeredDocumentations().contains(QLatin1String(Namespace));
    }
    auto* splitter = new QSplitter(this);
    m_tabs = new QTabWidget(splitter);
    m_tabs->addTab(m_engine->contentWidget(), QStringLiteral("Contents"));
    m_tabs->addTab(m_engine->indexWidget(), QStringLiteral("Index"));
    m_page = new HelpBrowser(*m_engine, splitter);
    // The order of these two calls puts the tabs at index 0 and the page at index 1, which the
    // stretch factor below refers to.
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_page);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    connect(m_engine->contentWidget(), &QHelpContentWidget::linkActivated, this,
            [this](const QUrl& url) { Open(url); });
    connect(m_engine->indexWidget(), &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link, const QString&) { Open(link.url); });
    // A keyword that leads to several pages arrives here as a list, and the first page is opened
    // without asking.
    connect(m_engine->indexWidget(), &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links, const QString&) {
                if (!links.isEmpty())
                    Open(links.first().url);
            });
    // Read again, so that the contents and the index hold a manual registered just now.
    if (m_ready)
        m_engine->setupData();
}

// Defined here because QHelpEngine is only forward declared in the header, and unique_ptr needs
// the complete type to delete it.
HelpWindow::~HelpWindow() = default;

HelpWindow* HelpWindow::Instance()
{
    // The lambda runs on the first call only and its result is kept, null included: a manual put
    // in place later is not noticed until the program starts again.
    static HelpWindow* window = []() -> HelpWindow* {
        const QString data = QString::fromStdString(ToUtf8(GetProgramDataFolder()));
        const QString helpFile = data + QStringLiteral("Manual/manual.qch");
        if (!QFile::exists(helpFile))
            return nullptr;
        CString userFolder;
        // Without a user folder the collection falls back to the manual's own folder. File names
        // are appended directly, so both folder strings have to end with a separator.
        const QString collection =
            GetAppDataFolder(L"Plankora", userFolder)
                ? QString::fromStdString(ToUtf8(userFolder)) + QStringLiteral("manual.qhc")
                : data + QStringLiteral("Manual/manual.qhc");
        auto* made = new HelpWindow(helpFile, collection);
        if (!made->IsReady())
        {
            delete made;
            return nullptr;
        }
        return made;
    }();
    return window;
}

void HelpWindow::Open(const QUrl& url)
{
    // A section of the page shown already is scrolled to; the browser reads the page again only
    // for another page.
    const bool samePage =
        m_page->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment);
    // The comparison above has to come before this call, because setSource replaces the address
    // that source() returns.
    m_page->setSource(url);
    if (samePage && url.hasFragment())
        m_page->scrollToAnchor(url.fragment());
}

void HelpWindow::Present()
{
    show();
    // Asked from a modal dialog, the manual is a window of the dialog's, so that it can be read and
    // searched while the dialog waits; it stays open when the dialog closes.
    QWidget* modal = QApplication::activeModalWidget();
    // The native window exists only once the widget has been shown, hence show() first. With no
    // modal dialog the transient parent is cleared, which drops the tie to a dialog from an
    // earlier call.
    if (QWindow* window = windowHandle())
        window->setTransientParent(modal != nullptr && modal != this ? modal->windowHandle() : nullptr);
    raise();
    activateWindow();
}

void HelpWindow::ShowContents()
{
    m_tabs->setCurrentIndex(0);
    // The overview is loaded only while no page has been opened; later calls keep the reader's
    // page.
    if (m_page->source().isEmpty())
        ShowPage(QStringLiteral("overview"));
    Present();
}

void HelpWindow::ShowIndex()
{
    m_tabs->setCurrentIndex(1);
    if (m_page->source().isEmpty())
        ShowPage(QStringLiteral("overview"));
    Present();
    // Focus is set last, when the window is already shown and raised, so that keys go to the index
    // list.
    m_engine->indexWidget()->setFocus();
}

void HelpWindow::ShowPage(const QString& topic)
{
    // "materials#vendors" gives the page "materials" and the section "vendors"; without a "#" the
    // section is empty.
    const QString page = topic.section(QLatin1Char('#'), 0, 0);
    const QString section = topic.section(QLatin1Char('#'), 1);
    QUrl url(PageUrl(page));
    // The engine returns no data for a page it does not hold. The lookup uses the address before
    // the section is added.
    if (page.isEmpty() || m_engine->fileData(url).isEmpty())
    {
        // What the manual does not hold: its contents, never an empty window.
        m_tabs->setCurrentIndex(0);
        Open(QUrl(PageUrl(QStringLiteral("overview"))));
        Present();
        return;
    }
    if (!section.isEmpty())
        url.setFragment(section);
    Open(url);
    Present();
}

QString HelpWindow::CurrentPage() const
{
    // Takes the file name up to its first dot, so "materials.html" gives "materials"; the result
    // is empty while no page is open.
    return m_page->source().fileName().section(QLatin1Char('.'), 0, 0);
}

QString HelpWindow::CurrentSection() const
{
    return m_page->source().fragment();
}
