#include "FigureRequest.h"

const char *PanelName(TPanel Panel)
{
    switch (Panel) {
    case TPanel::V: return "v";
    case TPanel::U: return "u";
    case TPanel::I: return "I";
    }
    return "";
}

std::optional<TPanel> PanelNamed(std::string_view Name)
{
    for (TPanel p : PanelOrder)
        if (Name == PanelName(p))
            return p;
    return std::nullopt;
}
