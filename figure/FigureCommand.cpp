#include "FigureCommand.h"

#include "RunCommand.h"

std::vector<std::string> FigureArguments(const TFigureRequest &Figure)
{
    std::vector<std::string> a;
    if (Figure.Size) {
        a.push_back("--size");
        a.push_back(std::to_string(Figure.Size->width()) + "x" + std::to_string(Figure.Size->height()));
    }
    if (Figure.View == TFigureKind::Phase)
        a.push_back("--phase");
    if (!Figure.Panels.Empty()) {
        std::string panels;
        for (TPanel p : PanelOrder)
            if (Figure.Panels.Has(p))
                panels += (panels.empty() ? "" : ",") + std::string(PanelName(p));
        a.push_back("--panels");
        a.push_back(panels);
    }
    if (Figure.Scale != 1) {
        a.push_back("--scale");
        a.push_back(CommandNumber(Figure.Scale));
    }
    if (Figure.Title) {
        a.push_back("--title");
        a.push_back(Figure.Title->isEmpty() ? std::string("none") : Figure.Title->toStdString());
    }
    if (Figure.FontPt > 0) {
        a.push_back("--font-size");
        a.push_back(CommandNumber(Figure.FontPt));
    }
    if (!Figure.Resets)
        a.push_back("--no-resets");
    return a;
}

std::vector<std::string> PlotArguments(const TRunRequest &Run, const std::string &File, const TFigureRequest &Figure)
{
    std::vector<std::string> a = RunArguments(Run);
    a.push_back("--plot");
    a.push_back(File);
    for (std::string &word : FigureArguments(Figure))
        a.push_back(std::move(word));
    return a;
}
