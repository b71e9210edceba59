#pragma once

// A fitter of a page: it measures its part of the page anew when the page takes another text
// size. The page's sizing calls its fitters stage by stage, in the order a page being made meets
// them, and within a stage in the order of the page's widget tree.
class IPageFitter
{
public:
    enum class TStage { Edits, Readings, Columns, Panels };

    virtual ~IPageFitter() = default;
    virtual TStage FitStage() const = 0;
    virtual void Refit() = 0;
};
