#pragma once
// This process's own UNO runtime: the component context that links to offices are made from.
// It is bootstrapped once, on the office's fundamentalrc (without it, the first call into an
// office crashes); what it raises is a css::uno::Exception.

#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace calc {

css::uno::Reference<css::uno::XComponentContext> LocalContext();

}  // namespace calc
