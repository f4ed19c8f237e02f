/*
 * Walks imsmanifest.xml with an XmlInput reader that fills a Qti12Manifest as elements open, and
 * returns the manifest together with the error text that parse reports.
 */
#include "manifestread.h"

#include "xmlinput.h"

namespace
{

class ManifestReader : public vkp::XmlInput
{
public:
    Qti12Manifest result;

protected:
    void start(const std::string& local, const std::string&, const XML_Char** attributes) override
    {
        if (depth() == 1) {
            if (local != "manifest")
                stop("not a content package manifest", false);
            return;
        }
        // Depth tells real resources from like-named elements elsewhere: manifest is 1, resources
        // 2, resource 3 and file 4. A file thus belongs to the resource added last.
        if (local == "resource" && depth() == 3) {
            const char* type = attribute(attributes, "type");
            const char* href = attribute(attributes, "href");
            result.resources.push_back({type ? type : "", href ? href : "", {}});
        } else if (local == "file" && depth() == 4 && !result.resources.empty()) {
            const char* href = attribute(attributes, "href");
            if (href)
                result.resources.back().files.push_back(href);
        }
    }
    void end(const std::string&) override {}
    void text(const XML_Char*, int) override {}
};

} // namespace

Qti12Manifest ReadQti12Manifest(const std::string& xml)
{
    ManifestReader reader;
    reader.parse(xml, &reader.result.error);
    return reader.result;
}
