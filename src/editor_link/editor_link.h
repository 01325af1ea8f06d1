#pragma once
// The editor link as the composition root sees it: the tracker and the
// delivery wired together, one handler per timer, and the TextDeliverer that
// every sender is given.
#include <string>
#include <utility>

#include "editor_link/editor_link_platform.h"
#include "editor_link/target_tracker.h"
#include "editor_link/text_deliverer.h"
#include "editor_link/text_delivery.h"

namespace quorvane::editor_link {

class EditorLink : public TextDeliverer {
public:
    // `sendTimer` stays stopped until a delivery is accepted.
    EditorLink(const EditorLinkPlatform& platform, Timer& sendTimer)
        : tracker_(platform.desktop, platform.clock),
          delivery_(tracker_, platform.desktop, platform.clipboard, platform.clock, platform.codec,
                    platform.messages, sendTimer) {}

    void leftButtonPressed(ButtonPress press) { tracker_.leftButtonPressed(std::move(press)); }
    void onTrackingTick() { tracker_.onTrackingTick(); }
    void onSendTick() { delivery_.onSendTick(); }

    void deliverText(const std::string& text, DeliveryMode mode = DeliveryMode::Paste) override {
        delivery_.deliverText(text, mode);
    }

    TargetTracker& tracker() { return tracker_; }
    TextDelivery& delivery() { return delivery_; }

private:
    TargetTracker tracker_;
    TextDelivery delivery_;
};

}  // namespace quorvane::editor_link
