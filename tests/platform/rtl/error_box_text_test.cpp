/*
 * Checks in one table how the text of an error box is finished: a point is added or not depending
 * on the last character's code.
 */
#include "platform/rtl/error_box_text.h"

#include <gtest/gtest.h>

namespace {

// The point has code 46. '/' is 47 and gets one, as do digits and letters; '-' is 45 and gets
// none, like ')', '!', the blank and the point itself. An empty message stays empty.
TEST(ErrorBoxText, AddsAPointAfterACharacterThatSortsAfterIt)
{
    const struct {
        QString message;
        QString expected;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("Erreur JPEG #42"), QStringLiteral("Erreur JPEG #42.")},
        {QStringLiteral("Ressource BOUTON non trouvée"), QStringLiteral("Ressource BOUTON non trouvée.")},
        {QStringLiteral("Fichier a/"), QStringLiteral("Fichier a/.")},
        {QStringLiteral("Déjà fini."), QStringLiteral("Déjà fini.")},
        {QStringLiteral("Mémoire insuffisante (image)"), QStringLiteral("Mémoire insuffisante (image)")},
        {QStringLiteral("'x' n'est pas correct!"), QStringLiteral("'x' n'est pas correct!")},
        {QStringLiteral("fin -"), QStringLiteral("fin -")},
        {QStringLiteral("fin "), QStringLiteral("fin ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtl::ErrorBoxText(c.message), c.expected) << c.message.toStdString();
}

}  // namespace
