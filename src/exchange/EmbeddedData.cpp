/*
 * Gives one walk over a panel's embedded pictures, so that callers need not know where they sit.
 * The visitor gets each field by reference, set or not, and may change it; any uses the same walk
 * merely to look.
 */
#include "exchange/EmbeddedData.h"

namespace EmbeddedData {

void forEach(PanelDefinition& panel, const std::function<void(OptionalText& data)>& visit)
{
    for (PanelButton& button : panel.buttons) {
        OptionalText data = button.imageData();
        visit(data);
        // The visitor worked on a local copy, so its change reaches the button only through this
        // call.
        button.setImageData(data);
    }
    if (!panel.interactiveSpec)
        return;
    visit(panel.interactiveSpec->referenceImageData);
    for (PanelItem& item : panel.interactiveSpec->items) {
        if (auto* image = std::get_if<PanelItem::Image>(&item.row)) {
            visit(image->imageData);
        } else if (auto* finding = std::get_if<InteractiveFinding>(&item.row); finding && finding->gradedResponses) {
            for (GradedResponseInfo& response : *finding->gradedResponses)
                visit(response.imageData);
        }
    }
}

bool any(const PanelDefinition& panel)
{
    bool found = false;
    // forEach needs a panel it may change, so the const one is copied.
    PanelDefinition copy = panel;
    forEach(copy, [&found](OptionalText& data) { found = found || data.has_value(); });
    return found;
}

} // namespace EmbeddedData
