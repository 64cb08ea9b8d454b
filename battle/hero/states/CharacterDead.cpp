#include "battle/hero/states/CharacterDead.h"

#include "platform/physics/Rigidbody2D.h"

void CharacterDead::OnStateBegin() {
    CharacterComponents* hero = m_cComp.Get();
    if (!hero) return;
    if (hero->input) hero->input->SetActive(false);
    if (platform::Rigidbody2D* body = hero->body.Get()) body->SetVelocity({0, body->Velocity().y});
    hero->SetTrailActive(false);
    SetTrigger("Dead");
    // A living hero only: a machine sent back here again reports nothing more.
    if (LiveInfo* info = hero->info.Get(); info && info->Status() == LiveStatus::Live) info->OnKilled();
}
