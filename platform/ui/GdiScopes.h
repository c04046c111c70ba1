#pragma once

#include "platform/ui/CDC.h"

// Scoped selections on a device context: each puts back what it replaced when it goes, so a
// drawing routine leaves the context as it found it whatever way it returns.

// Selects a pen, brush, font or bitmap.
template <class T>
class CGDIObject
{
public:
    CGDIObject(CDC* pDC, T* pObject) : m_pDC(pDC), m_pOld(pDC->SelectObject(pObject)) {}
    ~CGDIObject()
    {
        if (m_pOld)
            m_pDC->SelectObject(m_pOld);
    }
    CGDIObject(const CGDIObject&) = delete;
    CGDIObject& operator=(const CGDIObject&) = delete;

private:
    CDC* m_pDC;
    T* m_pOld;
};

// Selects one of the stock objects (NULL_PEN, NULL_BRUSH, WHITE_BRUSH ...).
class CGDIStockObject
{
public:
    CGDIStockObject(CDC* pDC, int nIndex) : m_pDC(pDC), m_pOld(pDC->SelectStockObject(nIndex)) {}
    ~CGDIStockObject()
    {
        if (m_pOld)
            m_pDC->SelectObject(m_pOld);
    }
    CGDIStockObject(const CGDIStockObject&) = delete;
    CGDIStockObject& operator=(const CGDIStockObject&) = delete;

private:
    CDC* m_pDC;
    CGdiObject* m_pOld;
};

class CGDITextColor
{
public:
    CGDITextColor(CDC* pDC, COLORREF color) : m_pDC(pDC), m_old(pDC->SetTextColor(color)) {}
    ~CGDITextColor() { m_pDC->SetTextColor(m_old); }
    CGDITextColor(const CGDITextColor&) = delete;
    CGDITextColor& operator=(const CGDITextColor&) = delete;

private:
    CDC* m_pDC;
    COLORREF m_old;
};

class CGDIBkColor
{
public:
    CGDIBkColor(CDC* pDC, COLORREF color) : m_pDC(pDC), m_old(pDC->SetBkColor(color)) {}
    ~CGDIBkColor() { m_pDC->SetBkColor(m_old); }
    CGDIBkColor(const CGDIBkColor&) = delete;
    CGDIBkColor& operator=(const CGDIBkColor&) = delete;

private:
    CDC* m_pDC;
    COLORREF m_old;
};

class CGDIBackMode
{
public:
    CGDIBackMode(CDC* pDC, int nMode) : m_pDC(pDC), m_old(pDC->SetBkMode(nMode)) {}
    ~CGDIBackMode() { m_pDC->SetBkMode(m_old); }
    CGDIBackMode(const CGDIBackMode&) = delete;
    CGDIBackMode& operator=(const CGDIBackMode&) = delete;

private:
    CDC* m_pDC;
    int m_old;
};

class CGDIMapMode
{
public:
    CGDIMapMode(CDC* pDC, int nMode) : m_pDC(pDC), m_old(pDC->SetMapMode(nMode)) {}
    ~CGDIMapMode() { m_pDC->SetMapMode(m_old); }
    CGDIMapMode(const CGDIMapMode&) = delete;
    CGDIMapMode& operator=(const CGDIMapMode&) = delete;

private:
    CDC* m_pDC;
    int m_old;
};

// Saves the whole state of the context and restores it.
class CGDISaveDC
{
public:
    explicit CGDISaveDC(CDC* pDC) : m_pDC(pDC), m_nSaved(pDC->SaveDC()) {}
    ~CGDISaveDC() { m_pDC->RestoreDC(m_nSaved); }
    CGDISaveDC(const CGDISaveDC&) = delete;
    CGDISaveDC& operator=(const CGDISaveDC&) = delete;

private:
    CDC* m_pDC;
    int m_nSaved;
};
