/*
 * Shows an account mail as a card that slides in from the top edge, over whatever scene is
 * running. The kind of mail decides between a single verification button and a password field with
 * a button. Both hand the mail's code to LocalAuth; success removes the card, and a refusal shakes
 * it or the field.
 */
#include "app/stand_in_views/test_mail.h"

#include "engine/widgets/text_input.h"
#include "ui/kit/kit.h"

namespace app {
namespace {

using namespace kit;

constexpr const char* kName = "TestMail";
constexpr Vec2 kCardSize{1020, 330};
constexpr float kActionsHeight = -72;

/// The link did not work: the mail stays, to be followed again.
void Shake(Node& node) {
  // Finishing running tweens first puts the node at its resting place. A tap during the slide
  // would otherwise shake it from halfway.
  Tween::KillAll(node, /*complete=*/true);
  Tween::PunchPosition(node, {16, 0}, 0.4f, 16).Unscaled();
}

void AddVerification(Node& canvas, Node& card, const local::Mail& mail) {
  AddButton(card, "MailLink", {"VERIFY MY ADDRESS", Tone::Blue}, {{0, kActionsHeight}, {700, 124}})
      .onClick.Connect(canvas, [&canvas, &card, mail] {
        if (Use<local::LocalAuth>().VerifyAddress(mail.code)) return canvas.Destroy();
        Shake(card);
      });
}

void AddReset(Node& canvas, Node& card, const local::Mail& mail) {
  TextInput& field =
      AddTextInput(card, "MailPassword", "New password, 6 or more", {{-140, kActionsHeight}, {660, 120}});
  field.masked = true;
  AddButton(card, "MailLink", {"SET", Tone::Blue}, {{340, kActionsHeight}, {260, 124}})
      .onClick.Connect(canvas, [&canvas, &field, mail] {
        // The password is read at the tap, not when the form is built.
        if (Use<local::LocalAuth>().ResetPassword(mail.code, field.Value())) return canvas.Destroy();
        Shake(*field.node);
      });
}

}  // namespace

void ShowTestMail(const local::Mail& mail) {
  // A new mail replaces the one still showing.
  if (const Ref<Node> earlier = Scene::Persistent().Find(kName)) earlier->Destroy();
  Node& canvas = Canvas::Create(Scene::Persistent(), kName, {SortingLayer::System});
  Image& face = AddImage(canvas, "Card", Art("panel_gold"), {{0, kCardSize.y / 2}, kCardSize, Anchor::kTop});
  face.raycastTarget = true;
  Node& card = *face.node;
  // The card starts at 165, just above the screen, and comes to rest at -195, which leaves a gap
  // of 30 below the top edge.
  Tween::LocalMoveY(card, -kCardSize.y / 2 - 30, 0.35f).Ease(Ease::OutBack).Unscaled();

  AddIcon(card, "Icon", Art("glyph_mail"), {{-425, 80}, Vec2(90)}, kGoldLight);
  AlignLeft(AddHeading(card, "Test mail: nothing was sent", {{10, 105}, {720, 56}}, 46));
  // Markup characters in the address appear as they are.
  AlignLeft(AddQuiet(card, "To " + mail.address, {{10, 50}, {720, 46}})).richText = false;
  AddRoundButton(card, "MailClose", Art("glyph_close"), {{440, 95}, Vec2(80)}).onClick.Connect(&canvas, &Node::Destroy);
  mail.kind == local::Mail::Kind::Verification ? AddVerification(canvas, card, mail) : AddReset(canvas, card, mail);
}

}  // namespace app
