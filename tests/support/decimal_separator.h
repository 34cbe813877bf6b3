#pragma once
// The decimal separator of the number formats, set for the life of the object and then put back.

#include "platform/rtl/format_settings.h"

#include <QChar>

namespace orvtest {

class DecimalSeparator {
public:
    explicit DecimalSeparator(QChar separator) : saved_(rtl::FormatSettings().DecimalSeparator)
    {
        rtl::FormatSettings().DecimalSeparator = separator;
    }
    ~DecimalSeparator() { rtl::FormatSettings().DecimalSeparator = saved_; }
    DecimalSeparator(const DecimalSeparator&) = delete;
    DecimalSeparator& operator=(const DecimalSeparator&) = delete;

private:
    QChar saved_;
};

}  // namespace orvtest
