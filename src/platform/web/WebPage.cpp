/*
 * Passes facts and messages to the page's volleyrunPage object. The script bodies turn C strings
 * into JavaScript ones during the call, so the caller's text need not live longer. Without that
 * object on the page the calls do nothing.
 */
#include "platform/web/WebPage.h"

#include <emscripten.h>

// The page's script (page/index.html) defines volleyrunPage before the program starts.
EM_JS(void, vr_page_fact_number, (const char* name, double value), {
    if (typeof volleyrunPage !== 'undefined') volleyrunPage.setFact(UTF8ToString(name), value);
});
// Text needs its own function because it arrives as a pointer to decode, while a number can be
// passed on as it is.
EM_JS(void, vr_page_fact_text, (const char* name, const char* text), {
    if (typeof volleyrunPage !== 'undefined') volleyrunPage.setFact(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, vr_page_notice, (const char* text), {
    if (typeof volleyrunPage !== 'undefined') volleyrunPage.notice(UTF8ToString(text));
});
EM_JS(void, vr_page_fail, (const char* text), {
    if (typeof volleyrunPage !== 'undefined') volleyrunPage.fail(UTF8ToString(text));
});

namespace platform {

void WebPage::SetFact(const std::string& name, double value) { vr_page_fact_number(name.c_str(), value); }
void WebPage::SetFact(const std::string& name, const std::string& text) { vr_page_fact_text(name.c_str(), text.c_str()); }
void WebPage::Notice(const std::string& text) { vr_page_notice(text.c_str()); }
void WebPage::Fail(const std::string& text) { vr_page_fail(text.c_str()); }
double WebPage::TimeMs() { return emscripten_get_now(); }

}  // namespace platform
