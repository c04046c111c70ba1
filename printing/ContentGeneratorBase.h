#pragma once

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "printing/PrintRowBase.h"

#include <memory>

class IDeviceDriver;

namespace Printing
{
class IPrintSource;

// What every content generator receives from its engine.
struct GeneratorArgs
{
    std::shared_ptr<IDeviceDriver> driver;
    CRect body;
    int orientation = 1;
    bool gridLines = true;
    bool stretch = true;
    bool shading = false;
    IPrintSource* source = nullptr;
};

// Writes the rows of one section into an engine from a current position on the page, and
// decides where pages break.
class ContentGeneratorBase
{
public:
    ContentGeneratorBase(GeneratorArgs args, IPrintContentReceiver& engine);
    virtual ~ContentGeneratorBase() = default;
    ContentGeneratorBase(const ContentGeneratorBase&) = delete;
    ContentGeneratorBase& operator=(const ContentGeneratorBase&) = delete;

    virtual void Generate() = 0;

    // On the current page when it still has the room the row asks for, else at the top of a new
    // page. A row taller than a whole body is cut to the body, never drawn into the footer.
    void AddRow(const PrintRowPtr& row);
    // Laid over the page without moving the position.
    void AddOverlayRow(const PrintRowPtr& row);
    void BreakPageWithRow(const PrintRowPtr& row);
    void BreakPageWithOverlayRow(const PrintRowPtr& row);
    // The next row added starts a new page (unless it needs no room).
    void StartNewPage();
    void AddMarginRow();
    void AddSectionTitle(int textId);
    void AddSubTitle(const CString& text);

    // The current rectangle: the body's left and right, the current position, the body's bottom.
    const CRect& GetCurrent() const { return m_current; }
    const GeneratorArgs& GetArgs() const { return m_args; }
    IDeviceDriver& Driver() const { return *m_args.driver; }
    IPrintContentReceiver& Engine() const { return m_engine; }

protected:
    void PlaceOnNewPage(const PrintRowPtr& row);
    void FitToBody(const PrintRowPtr& row) const;

    GeneratorArgs m_args;
    IPrintContentReceiver& m_engine;
    CRect m_current;
};
} // namespace Printing
