#pragma once

#include "Core/Stage/OrvixCineCamera.h"

class UCineCameraComponent;

// A cine camera component's lens as the core sets it. Rebound per use; the actor owns the
// component. Game thread only.
class FEngineCineCamera final : public Orvix::IOrvixCineCamera
{
public:
	void Bind(UCineCameraComponent* InComponent) { Component = InComponent; }

	Orvix::FOrvixFilmback GetFilmback() const override;
	void SetFilmback(const Orvix::FOrvixFilmback& Filmback) override;
	Orvix::FOrvixLensRange GetLensRange() const override;
	void SetLensRange(const Orvix::FOrvixLensRange& Range) override;
	void SetCurrentFocalLength(float FocalLength) override;
	Orvix::FOrvixFocusSettings GetFocusSettings() const override;
	void SetFocusSettings(const Orvix::FOrvixFocusSettings& Settings) override;

private:
	UCineCameraComponent* Component = nullptr;
};
